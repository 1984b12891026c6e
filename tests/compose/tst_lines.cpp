#include "compose/lines.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString bracketed(QStringView line)
{
    return u'[' + line.toString() + u']';
}

QString join(const QStringList &lines, compose::LineAction each = nullptr)
{
    compose::LineJoiner joiner(each);
    for (const QString &line : lines)
        joiner.add(line);
    return joiner.take();
}

} // namespace

class tst_Lines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void join_data();
    void join();
    void eachLineGoesThroughTheActionOnce();
    void joinerStartsAfreshAfterTake();
};

void tst_Lines::join_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("joined");

    // A text with nothing worth sending gives nothing, whatever its lines.
    QTest::newRow("no lines") << QStringList() << QString();
    QTest::newRow("one empty line") << QStringList{QString()} << QString();
    QTest::newRow("spaces and empty lines") << QStringList{u"  "_s, QString(), u"\t "_s} << QString();
    QTest::newRow("control characters") << QStringList{u"\x01\x1f "_s} << QString();
    QTest::newRow("line separator") << QStringList{u" \u2028"_s, u" "_s} << QString();

    // Otherwise the lines untouched, "%0A" only between them.
    QTest::newRow("one line") << QStringList{u"a"_s} << u"a"_s;
    QTest::newRow("no-break space is not blank") << QStringList{u"\u00A0"_s} << u"\u00A0"_s;
    QTest::newRow("exclamation mark") << QStringList{u"!"_s} << u"!"_s;
    QTest::newRow("letter on the last line")
        << QStringList{u" "_s, QString(), u"\u0628"_s} << u" %0A%0A\u0628"_s;
    QTest::newRow("spaces and signs kept")
        << QStringList{u" a "_s, QString(), u"b&#%"_s} << u" a %0A%0Ab&#%"_s;
    QTest::newRow("typed %0A stays") << QStringList{u"x%0Ay"_s} << u"x%0Ay"_s;
}

void tst_Lines::join()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, joined);
    QCOMPARE(::join(lines), joined);
}

// The action applies to each line, never to the separators, and blankness is judged on the
// lines as displayed, not on what the action made of them.
void tst_Lines::eachLineGoesThroughTheActionOnce()
{
    QCOMPARE(::join({u"a"_s, QString(), u"b c"_s}, bracketed), u"[a]%0A[]%0A[b c]"_s);
    QCOMPARE(::join({u" "_s, u"\n"_s}, bracketed), QString());
}

void tst_Lines::joinerStartsAfreshAfterTake()
{
    compose::LineJoiner joiner;
    joiner.add(u"a");
    joiner.add(u"b");
    QCOMPARE(joiner.take(), u"a%0Ab"_s);
    joiner.add(u" ");
    QCOMPARE(joiner.take(), QString());
    joiner.add(u"c");
    QCOMPARE(joiner.take(), u"c"_s);
}

QTEST_APPLESS_MAIN(tst_Lines)
#include "tst_lines.moc"
