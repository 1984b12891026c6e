/*
 * Checks the key filter without any window, first as single decisions and then as whole typed
 * sequences. The tables fix what transliterate gives for a typed code and afterApostrophe for the
 * last unit of the text, and filterKey must agree with both. Its decision says whether to insert a
 * key, replace the last unit or discard the key, and taught carries the letter to show, or 0 for
 * none. typeInto carries out such decisions on a plain string, which shows how successive keys
 * build on each other.
 */
#include "compose/transliteration.h"

#include <QTest>

using namespace Qt::StringLiterals;

using compose::KeyDecision;

class tst_Transliteration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeRange_data();
    void wholeRange();
    void apostropheRows_data();
    void apostropheRows();
    void typedSequences_data();
    void typedSequences();
    void modeOffInsertsEverythingUnchanged();
    void apostropheOnEmptyTextIsDiscarded();
};

// Every code from just below the table's range to just above it, with what the filter must give.
void tst_Transliteration::wholeRange_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("expected");

    const QHash<char16_t, char16_t> replaced = {
        {u'-', 0x0621}, {u'a', 0x0627}, {u'A', 0x0623}, {u'b', 0x0628}, {u'B', 0x0628}, {u'c', 0x0634},
        {u'C', 0x0634}, {u'd', 0x062F}, {u'D', 0x0636}, {u'e', 0x0639}, {u'E', 0x0639}, {u'f', 0x0641},
        {u'F', 0x0641}, {u'g', 0x0639}, {u'G', 0x0639}, {u'h', 0x0647}, {u'H', 0x062D}, {u'i', 0x0625},
        {u'I', 0x0625}, {u'j', 0x062C}, {u'J', 0x062C}, {u'k', 0x0643}, {u'K', 0x0643}, {u'l', 0x0644},
        {u'L', 0x0644}, {u'm', 0x0645}, {u'M', 0x0645}, {u'n', 0x0646}, {u'N', 0x0646}, {u'o', 0x0623},
        {u'O', 0x0624}, {u'p', 0x0628}, {u'P', 0x0628}, {u'q', 0x0642}, {u'Q', 0x0642}, {u'r', 0x0631},
        {u'R', 0x0631}, {u's', 0x0633}, {u'S', 0x0635}, {u't', 0x062A}, {u'T', 0x0637}, {u'u', 0x0648},
        {u'U', 0x0648}, {u'v', 0x0628}, {u'V', 0x0628}, {u'w', 0x0648}, {u'W', 0x0648}, {u'x', 0x0633},
        {u'X', 0x0635}, {u'y', 0x064A}, {u'Y', 0x064A}, {u'z', 0x0632}, {u'Z', 0x0638},
    };
    // 26 letters in two cases plus the hyphen make 53. A key entered twice would collapse in the
    // hash and show up here as a smaller size.
    QCOMPARE(replaced.size(), 53);
    for (char16_t c = 0x2B; c <= 0x7C; ++c) {
        const QByteArray tag = QByteArray("U+") + QByteArray::number(int(c), 16) + " '" + char(c) + "'";
        // A code missing from the hash falls back to itself, so '5' is expected to stay '5', while
        // 'b' is expected to become U+0628.
        QTest::newRow(tag.constData()) << int(c) << int(replaced.value(c, c));
    }
    // Outside the ASCII table: accented Latin, Arabic typed on an Arabic layout, quotation marks.
    QTest::newRow("U+e9 e-acute") << 0xE9 << 0xE9;
    QTest::newRow("U+633 seen typed directly") << 0x633 << 0x633;
    QTest::newRow("U+2019 typographic apostrophe") << 0x2019 << 0x2019;
}

void tst_Transliteration::wholeRange()
{
    QFETCH(int, typed);
    QFETCH(int, expected);
    QCOMPARE(int(compose::transliterate(char16_t(typed))), expected);
    if (typed == u'\'')
        return;
    // The arguments after the key are the mode, whether the text is empty, and its last unit. An
    // ordinary key must give the same result as transliterate whatever that last unit is; 'x' is
    // just a filler.
    const KeyDecision decision = compose::filterKey(char16_t(typed), true, false, u'x');
    QCOMPARE(decision.action, KeyDecision::Insert);
    QCOMPARE(int(decision.key), expected);
    // Only what the filter changed is taught: a digit or a sign typed as it is shows nothing.
    QCOMPARE(int(decision.taught), expected == typed ? 0 : expected);
}

void tst_Transliteration::apostropheRows_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("becomes");
    const auto row = [](const char *tag, const char16_t *last, const char16_t *becomes) {
        QTest::newRow(tag) << QString::fromUtf16(last) << QString::fromUtf16(becomes);
    };
    row("theh", u"\u062B", u"\u0629");
    // This checks a single step. A second apostrophe would start from U+062B and follow the row
    // above to U+0629.
    row("teh: once only, not on to teh marbuta", u"\u062A", u"\u062B");
    row("hah", u"\u062D", u"\u062E");
    row("thal", u"\u0630", u"\u0636");
    row("dal: once only, not on to dad", u"\u062F", u"\u0630");
    row("tah", u"\u0637", u"\u0638");
    row("sad", u"\u0635", u"\u0636");
    row("seen", u"\u0633", u"\u0634");
    row("ain", u"\u0639", u"\u063A");
    row("alef with hamza above", u"\u0623", u"\u0622");
    // The result ends in U+064B, which has no row, so a further apostrophe leaves the text as it
    // is.
    row("alef", u"\u0627", u"\u0627\u064B");
    row("jeem", u"\u062C", u"\u0686");
    row("reh", u"\u0631", u"\u0632");
    row("waw", u"\u0648", u"\u0624");
    row("alef maksura", u"\u0649", u"\u0626");
    row("lam", u"\u0644", u"\u0644\u0651");
    row("heh", u"\u0647", u"\u0627\u0644\u0644\u0647");
    row("fathatan: no row", u"\u064B", u"\u064B");
    row("sheen: no row", u"\u0634", u"\u0634");
    row("digit: no row", u"7", u"7");
    row("space: no row", u" ", u" ");
    row("line feed: no row", u"\n", u"\n");
    // Half of a surrogate pair must come back unchanged, since the filter sees only the last
    // UTF-16 unit of a text.
    row("low surrogate: no row", u"\xDE00", u"\xDE00");
}

void tst_Transliteration::apostropheRows()
{
    QFETCH(QString, last);
    QFETCH(QString, becomes);
    QCOMPARE(compose::afterApostrophe(last.front().unicode()), becomes);
    const KeyDecision decision = compose::filterKey(u'\'', true, false, last.front().unicode());
    // The action is ReplaceLast even for a unit without a row. The replacement then equals the old
    // unit, so the text stays the same and taught is 0.
    QCOMPARE(decision.action, KeyDecision::ReplaceLast);
    QCOMPARE(decision.text, becomes);
    // The first unit of a longer result is the letter that was made ("a'" teaches alef).
    QCOMPARE(int(decision.taught), becomes == last ? 0 : int(becomes.front().unicode()));
}

// Applies the filter's decisions to a text the way the text area does, typing at the end.
static QString typeInto(QString text, const QString &keys, bool modeOn = true)
{
    for (QChar typed : keys) {
        // Read again for every key, because the previous key may have changed the ending. An empty
        // text has no last unit to read, so 0 stands in and the separate empty flag tells the
        // filter.
        const char16_t last = text.isEmpty() ? 0 : text.back().unicode();
        const KeyDecision d = compose::filterKey(typed.unicode(), modeOn, text.isEmpty(), last);
        switch (d.action) {
        case KeyDecision::Insert:
            text.append(QChar(d.key));
            break;
        case KeyDecision::ReplaceLast:
            // Exactly one unit goes, however long the replacement is. For "h'" the single U+0647
            // is removed and four units are appended.
            text.chop(1);
            text.append(d.text);
            break;
        case KeyDecision::Discard:
            break;
        }
    }
    return text;
}

void tst_Transliteration::typedSequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *tag, const char16_t *expected) {
        // The tag is also the key sequence, so a row's name shows exactly what is typed.
        QTest::newRow(tag) << QString::fromLatin1(tag) << QString::fromUtf16(expected);
    };
    row("salam", u"\u0633\u0627\u0644\u0627\u0645");
    row("s'", u"\u0634");
    row("t'", u"\u062B");
    row("t''", u"\u0629");
    row("d'", u"\u0630");
    row("d''", u"\u0636");
    row("h'", u"\u0627\u0644\u0644\u0647");
    row("h''", u"\u0627\u0644\u0644\u0627\u0644\u0644\u0647");
    row("a'", u"\u0627\u064B");
    row("a''", u"\u0627\u064B");
    row("H'", u"\u062E");
    row("g'", u"\u063A");
    row("7'", u"7");
    // The apostrophe looks no further back than the space, which has no row, so the seen before it
    // does not become a sheen.
    row("s '", u"\u0633 ");
    row("'", u"");
}

void tst_Transliteration::typedSequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QCOMPARE(typeInto({}, keys), expected);
}

void tst_Transliteration::modeOffInsertsEverythingUnchanged()
{
    for (char16_t c : {u's', u'S', u'\'', u'-', u'h', u'\x2019'}) {
        // The last unit is a seen, which an apostrophe would turn into a sheen with the mode on.
        // With it off, even the apostrophe is inserted as typed and nothing is taught.
        const KeyDecision d = compose::filterKey(c, false, false, u'\u0633');
        QCOMPARE(d.action, KeyDecision::Insert);
        QCOMPARE(int(d.key), int(c));
        QCOMPARE(int(d.taught), 0);
    }
    QCOMPARE(typeInto({}, u"s'"_s, false), u"s'"_s);
}

void tst_Transliteration::apostropheOnEmptyTextIsDiscarded()
{
    // With no letter to work on, the apostrophe is dropped rather than inserted, so the text stays
    // empty.
    const KeyDecision d = compose::filterKey(u'\'', true, true, 0);
    QCOMPARE(d.action, KeyDecision::Discard);
    QCOMPARE(int(d.taught), 0);
}

// The filter works on plain values, so these tests run without an application object.
QTEST_APPLESS_MAIN(tst_Transliteration)
#include "tst_transliteration.moc"
