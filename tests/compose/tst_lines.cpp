#include "compose/lines.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blank_data();
    void blank();
    void joinsWithSeparatorsOnlyBetweenLines();
};

void TestLines::blank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("spaces and line breaks") << u"  \n \r\n\t "_s << true;
    QTest::newRow("control characters") << u"\x01\x1f "_s << true;
    QTest::newRow("one letter among spaces") << u"  \u0628\n"_s << false;
    QTest::newRow("no-break space is not blank") << u"\u00A0"_s << false;
    QTest::newRow("exclamation mark") << u"!"_s << false;
}

void TestLines::blank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(compose::isBlank(text), blank);
    if (blank)
        QCOMPARE(compose::joinDisplayLines(text, {u"x"_s, u"y"_s}), QString());
}

void TestLines::joinsWithSeparatorsOnlyBetweenLines()
{
    QCOMPARE(compose::joinDisplayLines(u"a"_s, {u"a"_s}), u"a"_s);
    QCOMPARE(compose::joinDisplayLines(u"a b"_s, {u" a "_s, QString(), u"b&#%"_s}), u" a %0A%0Ab&#%"_s);
}

QTEST_APPLESS_MAIN(TestLines)
#include "tst_lines.moc"
