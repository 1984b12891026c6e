/*
 * Checks the candidate search against a small fixed word set instead of a real dictionary, so the
 * expected words and their order can be written down exactly. The set reaches the search as a
 * predicate, inLexicon, and the ranked results come back through wordsOf as plain strings whose
 * index is their rank. Other tests cover merging with a second list of suggestions, splitting text
 * into runs, and finding the word at a caret. The test functions share nothing but that constant
 * set.
 */
#include "words/advice.h"
#include "words/candidates.h"
#include "words/rules.h"

#include <QSet>
#include <QTest>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// A dictionary of a few words, so that what the rules reach is known exactly.
const QSet<QString> &lexicon()
{
    // Built on the first call and kept, so the returned reference stays valid. Membership is
    // exact: أحمد is in the set, its bare-alef spelling is not. A word added here may become a
    // candidate in the ranking tests and move the expected first place.
    static const QSet<QString> words{
        str(u"سلام"),  str(u"سالم"),  str(u"سلم"),  str(u"كتاب"), str(u"خليل"),  str(u"مرحبا"),
        str(u"عربي"),  str(u"حبيبي"), str(u"شكرا"), str(u"خبز"),  str(u"القدس"), str(u"فاطمة"),
        str(u"مصطفى"), str(u"سماء"),  str(u"أحمد"), str(u"قلب"),  str(u"ثلاثة"), str(u"ذهب"),
        str(u"غدا"),   str(u"جبل"),   str(u"أم"),   str(u"صلاة"), str(u"أهلا"),
    };
    return words;
}

bool inLexicon(QStringView word)
{
    return lexicon().contains(word.toString());
}

QStringList wordsOf(const QList<Candidate> &found)
{
    QStringList words;
    for (const Candidate &candidate : found)
        words.append(candidate.word);
    return words;
}

} // namespace

class tst_Candidates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot ending in _data first, then runs its partner once for each row added
    // there.
    void firstCandidate_data();
    void firstCandidate();
    void tieGoesToTheEarlierVowel();
    void candidatesAreRankedByCost();
    void properties_data();
    void properties();
    void marksAreIgnored();
    void mergedPutsOursFirst();
    void words_data();
    void words();
    void wordAtCaret_data();
    void wordAtCaret();
};

// What the filter makes of a Latin spelling, and the word that was meant.
void tst_Candidates::firstCandidate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meant");
    // Long-vowel letters for short vowels.
    QTest::newRow("kitab") << str(u"كإتاب") << str(u"كتاب");
    // ك and ه join into خ, the alef is dropped and إ becomes ي, which leaves خليل.
    QTest::newRow("khalil") << str(u"كهالإل") << str(u"خليل");
    QTest::newRow("habibi") << str(u"هابإبإ") << str(u"حبيبي");
    // Two-letter spellings.
    QTest::newRow("khubz") << str(u"كهوبز") << str(u"خبز");
    // The same letter is read two ways: the first ه joins د to make ذ, the second stays a ه of its
    // own.
    QTest::newRow("dhahab") << str(u"دهاهاب") << str(u"ذهب");
    // Three changes in one word: عه to غ, the first alef dropped, and the final ن dropped while
    // the alef before it stays.
    QTest::newRow("ghadan") << str(u"عهادان") << str(u"غدا");
    QTest::newRow("djebel") << str(u"دجعبعل") << str(u"جبل");
    QTest::newRow("umm") << str(u"ومم") << str(u"أم");
    // Letters the table cannot tell apart, and endings.
    QTest::newRow("marhaba") << str(u"مارهابا") << str(u"مرحبا");
    QTest::newRow("qalb") << str(u"قالب") << str(u"قلب");
    QTest::newRow("fatima") << str(u"فاتإما") << str(u"فاطمة");
    // Here س and ت become ص and ط, و and the inner alef go, and the last alef turns into ى.
    QTest::newRow("mustafa") << str(u"موستافا") << str(u"مصطفى");
    QTest::newRow("shukran") << str(u"سهوكران") << str(u"شكرا");
    QTest::newRow("ahmad") << str(u"اهماد") << str(u"أحمد");
    QTest::newRow("sama2") << str(u"ساما2") << str(u"سماء");
    // Chat digits, and the article typed with a hyphen.
    QTest::newRow("3arabi") << str(u"3ارابإ") << str(u"عربي");
    QTest::newRow("7abibi") << str(u"7ابإبإ") << str(u"حبيبي");
    QTest::newRow("al-quds") << str(u"الءقودس") << str(u"القدس");
}

void tst_Candidates::firstCandidate()
{
    QFETCH(QString, typed);
    QFETCH(QString, meant);
    const QStringList found = wordsOf(candidates(typed, inLexicon));
    // Must come before front(), which is undefined on an empty list; a failed QVERIFY2 leaves the
    // function.
    QVERIFY2(!found.isEmpty(), qPrintable(typed));
    QCOMPARE(QString(withoutMarks(found.front())), meant);
}

// Dropping either alef of "سالام" gives a word; Latin typing writes the short vowel of the first
// syllable long, so the first alef is the one to drop.
void tst_Candidates::tieGoesToTheEarlierVowel()
{
    const QStringList found = wordsOf(candidates(str(u"سالام"), inLexicon));
    QVERIFY(found.size() >= 2);
    QCOMPARE(found.indexOf(str(u"سلام")) < found.indexOf(str(u"سالم")), true);
    // indexOf gives -1 for a missing word, and -1 would pass the comparison above, so presence
    // needs its own check.
    QVERIFY(found.indexOf(str(u"سلام")) >= 0);
}

void tst_Candidates::candidatesAreRankedByCost()
{
    const QList<Candidate> found = candidates(str(u"سالام"), inLexicon);
    QVERIFY(found.size() >= 2);
    // Equal costs are allowed, since only a falling cost breaks the order. With fewer than two
    // results the loop would compare nothing.
    for (qsizetype i = 1; i < found.size(); ++i)
        QVERIFY(found[i - 1].cost <= found[i].cost);
}

void tst_Candidates::properties_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("limit");
    QTest::newRow("a word of the lexicon") << str(u"سلام") << 7;
    QTest::newRow("one proposal") << str(u"سالام") << 1;
    QTest::newRow("no proposal wanted") << str(u"سالام") << 0;
    QTest::newRow("empty") << QString() << 7;
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + str(u"سالام") + QChar(0xDC00) << 7;
    QTest::newRow("Arabic and Latin") << str(u"سالامabc") << 7;
    QTest::newRow("only digits") << u"2357"_s << 7;
    // Where each alef may be kept or dropped, forty of them allow 2^40 combinations, too many to
    // try one by one.
    QTest::newRow("many vowels") << QString(40, QChar(0x0627)) << 7;
    QTest::newRow("a megabyte") << QString(1 << 20, QChar(0x0633)) << 7;
    QTest::newRow("harakat only") << str(u"\u064E\u064F\u0650\u0651") << 7;
}

// Whatever the input: every candidate is a word, none twice, never the typed word, bounded.
void tst_Candidates::properties()
{
    QFETCH(QString, typed);
    QFETCH(int, limit);
    const QList<Candidate> found = candidates(typed, inLexicon, limit);
    QVERIFY(found.size() <= qMax(limit, 0));
    QSet<QString> seen;
    for (const Candidate &candidate : found) {
        // Compared without marks, so two spellings that differ only in harakat count as one word.
        const QString bare = withoutMarks(candidate.word);
        QVERIFY(inLexicon(bare));
        QVERIFY(bare != withoutMarks(typed));
        QVERIFY(!seen.contains(bare));
        seen.insert(bare);
    }
}

// Harakat and tatweel are judged away, and a proposal keeps none of them.
void tst_Candidates::marksAreIgnored()
{
    const QStringList found = wordsOf(candidates(str(u"كِإتـاب"), inLexicon));
    QVERIFY(!found.isEmpty());
    QCOMPARE(found.front(), str(u"كتاب"));
    QCOMPARE(withoutMarks(str(u"سَلـامٌ")), str(u"سلام"));
    // The word itself, with marks added, is no proposal for itself.
    QVERIFY(!wordsOf(candidates(str(u"سَلام"), inLexicon)).contains(str(u"سلام")));
}

void tst_Candidates::mergedPutsOursFirst()
{
    const QList<Candidate> ours{{str(u"سلام"), 5}, {str(u"سالم"), 9}};
    const QStringList hunspells{str(u"سالم"), str(u"سالام"), str(u"سلامي"), str(u"سلّام"), str(u"سلامة")};
    // From the second list, سالم is already in ours, سالام is the typed word and سلّام is سلام
    // with a shadda; only سلامي and سلامة are added.
    QCOMPARE(merged(str(u"سالام"), ours, hunspells, 7),
             (QStringList{str(u"سلام"), str(u"سالم"), str(u"سلامي"), str(u"سلامة")}));
    // Skipped words use up no place: سلامي still gets the third, though it stands third in its own
    // list.
    QCOMPARE(merged(str(u"سالام"), ours, hunspells, 3),
             (QStringList{str(u"سلام"), str(u"سالم"), str(u"سلامي")}));
}

void tst_Candidates::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("judged"); // the runs that are judged, in order
    // Counts the unjudged runs too.
    QTest::addColumn<int>("runs");
    QTest::newRow("two words") << str(u"سالام كإتاب") << QStringList{str(u"سالام"), str(u"كإتاب")} << 2;
    QTest::newRow("Latin is not judged") << str(u"hello سالام") << QStringList{str(u"سالام")} << 2;
    QTest::newRow("mixed scripts") << str(u"سالامabc") << QStringList{} << 1;
    // One run, not two: ASCII digits form a run, as the lone 5 in the price row does, while the
    // Arabic-Indic digit forms none.
    QTest::newRow("digits alone") << str(u"2024 ٣") << QStringList{} << 1;
    QTest::newRow("chat digits join") << str(u"3ارابإ") << QStringList{str(u"3ارابإ")} << 1;
    QTest::newRow("dollar inside a word")
        << str(u"$أو كإتاب") << QStringList{str(u"$أو"), str(u"كإتاب")} << 2;
    QTest::newRow("dollar in a price") << str(u"10$ 5 $") << QStringList{} << 3;
    QTest::newRow("signs split") << str(u"سلام،كتاب!") << QStringList{str(u"سلام"), str(u"كتاب")} << 2;
    QTest::newRow("harakat inside") << str(u"سَلَام") << QStringList{str(u"سَلَام")} << 1;
    // One letter over the limit still makes a run, but an unjudged one.
    QTest::newRow("too long") << QString(LongestWord + 1, QChar(0x0633)) << QStringList{} << 1;
    QTest::newRow("lone surrogate splits")
        << str(u"سلام") + QChar(0xD800) + str(u"كتاب") << QStringList{str(u"سلام"), str(u"كتاب")} << 2;
}

void tst_Candidates::words()
{
    QFETCH(QString, text);
    QFETCH(QStringList, judged);
    QFETCH(int, runs);
    const QList<WordSpan> spans = wordsIn(text);
    QCOMPARE(spans.size(), runs);
    QStringList found;
    for (const WordSpan &span : spans) {
        // Start and length index the original text in UTF-16 units, so harakat inside a word come
        // back with it.
        if (span.judged)
            found.append(text.mid(span.start, span.length));
    }
    QCOMPARE(found, judged);
}

void tst_Candidates::wordAtCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("word"); // empty: none
    // The first word fills positions 0 to 4, the second 6 to 10, with spaces at 5 and 11. Caret 5
    // therefore still touches the first word, while 12, the end of the text, has only a space
    // before it.
    const QString text = str(u"سالام كإتاب ");
    QTest::newRow("inside") << text << 2 << str(u"سالام");
    QTest::newRow("right after") << text << 5 << str(u"سالام");
    QTest::newRow("right before") << text << 6 << str(u"كإتاب");
    QTest::newRow("after the space") << text << 12 << QString();
    QTest::newRow("out of range") << text << 40 << QString();
}

void tst_Candidates::wordAtCaret()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, word);
    const std::optional<WordSpan> span = wordAt(text, caret);
    QCOMPARE(span ? text.mid(span->start, span->length) : QString(), word);
}

// Creates no application object, so the functions tested here have to work without one.
QTEST_APPLESS_MAIN(tst_Candidates)
#include "tst_candidates.moc"
