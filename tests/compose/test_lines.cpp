/*
 * Checks when a text counts as blank and how its display lines are joined: untouched, with "%0A"
 * between neighbours, or to an empty string if the text is blank.
 */
#include "compose/lines.h"

#include <QTest>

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
    QTest::newRow("spaces and line breaks") << u"  \n \r\n\t "_qs << true;
    QTest::newRow("control characters") << u"\x01\x1f "_qs << true;
    QTest::newRow("one letter among spaces") << u"  \u0628\n"_qs << false;
    QTest::newRow("no-break space is not blank") << u"\u00A0"_qs << false;
    QTest::newRow("exclamation mark") << u"!"_qs << false;
}

void TestLines::blank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(compose::isBlank(text), blank);
    // The text alone decides: a blank one gives an empty result even though the lines passed with
    // it hold letters.
    if (blank)
        QCOMPARE(compose::joinDisplayLines(text, {u"x"_qs, u"y"_qs}), QString());
}

void TestLines::joinsWithSeparatorsOnlyBetweenLines()
{
    QCOMPARE(compose::joinDisplayLines(u"a"_qs, {u"a"_qs}), u"a"_qs);
    // The empty middle line still counts, so two separators stand side by side.
    QCOMPARE(compose::joinDisplayLines(u"a b"_qs, {u" a "_qs, QString(), u"b&#%"_qs}), u" a %0A%0Ab&#%"_qs);
}

QTEST_APPLESS_MAIN(TestLines)
#include "test_lines.moc"
