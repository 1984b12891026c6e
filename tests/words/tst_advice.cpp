#include "wordlist.h"
#include "words/advice.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"
#include "words/session.h"

#include <QTest>

#include <cstdio>
#include <thread>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

const Dictionary &dictionary()
{
    static const Dictionary shared(dictionaryFolder());
    return shared;
}

const Frequencies &table()
{
    static const Frequencies shared(frequenciesFile());
    return shared;
}

Lexicon lexicon(const Frequencies *counts = &table(), const Pairs *pairs = nullptr)
{
    return {[](QStringView word) { return dictionary().accepts(word); }, counts, pairs};
}

// The advice for a Latin word typed through the filter after `before`.
Advice adviceFor(const QString &latin, const Lexicon &lexicon, const Session *session = nullptr,
                 const QString &before = {})
{
    return advise(typedThroughFilter(latin), before, lexicon, session);
}

} // namespace

// The pure entry point: the dictionary, the tables and the session in, the advice out, with no
// event loop and on any thread.
class tst_Advice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void regionalSpellings_data();
    void regionalSpellings();
    void dialectWordOfTheTable();
    void wordBefore();
    void learnedReadings();
    void learnedReadingsNeedTwoChoices();
    void onAPlainThread();
};

void tst_Advice::initTestCase()
{
    QVERIFY(!table().isEmpty());
}

void tst_Advice::regionalSpellings_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("within"); // the word meant is among the first `within` proposals
    QTest::newRow("9 as sad (Levant)") << u"9out"_s << str(u"صوت") << 1;
    QTest::newRow("9 as qaf (Maghreb)") << u"9alb"_s << str(u"قلب") << 1;
    QTest::newRow("8 as qaf (Jordan)") << u"8alb"_s << str(u"قلب") << 1;
    QTest::newRow("8 as ghain") << u"8alb"_s << str(u"غالب") << 2;
    QTest::newRow("$ as sheen") << u"$ams"_s << str(u"شمس") << 1;
    QTest::newRow("3' as ghain") << u"3'arb"_s << str(u"غرب") << 2;
    QTest::newRow("7' as khah") << u"7'alid"_s << str(u"خالد") << 1;
    QTest::newRow("6 as tah") << u"6ayara"_s << str(u"طيارة") << 3;
    QTest::newRow("the article as l") << u"ljism"_s << str(u"الجسم") << 1;
    QTest::newRow("the article as l, lmohim") << u"lmohim"_s << str(u"المهم") << 1;
    QTest::newRow("a final ah for heh") << u"3andah"_s << str(u"عنده") << 1;
    QTest::newRow("a final eh for heh") << u"kitabeh"_s << str(u"كتابه") << 3;
}

void tst_Advice::regionalSpellings()
{
    QFETCH(QString, latin);
    QFETCH(QString, meant);
    QFETCH(int, within);
    const Advice advice = adviceFor(latin, lexicon());
    const qsizetype at = advice.proposals.indexOf(meant);
    QVERIFY2(at >= 0 && at < within, qPrintable(advice.proposals.join(u' ')));
}

// A dialect word of the table is proposed where the rules reach it, although Hunspell has it
// only as a rare form: "l3icha", the article as one letter, ch, and a final a for teh marbuta.
void tst_Advice::dialectWordOfTheTable()
{
    const Frequencies dialect = Frequencies::fromText(str(u"العيشة\t500\n").toUtf8());
    const Advice advice = adviceFor(u"l3icha"_s, lexicon(&dialect));
    QCOMPARE(advice.proposals.value(0), str(u"العيشة"));
    // One Hunspell rejects, typed as it is: a word, so not underlined and nothing proposed.
    const Frequencies levantine = Frequencies::fromText(str(u"هيك\t900\n").toUtf8());
    QVERIFY(!dictionary().accepts(str(u"هيك")));
    const Advice typed = advise(str(u"هيك"), {}, lexicon(&levantine));
    QVERIFY(typed.known);
    QVERIFY(typed.proposals.isEmpty());
}

// The same typed form after two different words, with a pair table that says which word follows
// which: "sabr" after "I have", "qabr" after "in".
void tst_Advice::wordBefore()
{
    const Pairs pairs = Pairs::fromText(str(u"عندي\tصبر\t40\nفي\tقبر\t30\n").toUtf8());
    const Lexicon withPairs = lexicon(&table(), &pairs);
    const Advice after3andi = adviceFor(u"9abr"_s, withPairs, nullptr, str(u"انا عندي "));
    const Advice afterFi = adviceFor(u"9abr"_s, withPairs, nullptr, str(u"في"));
    QCOMPARE(after3andi.before, str(u"عندي"));
    QCOMPARE(after3andi.proposals.value(0), str(u"صبر"));
    QCOMPARE(afterFi.proposals.value(0), str(u"قبر"));
    // Without the pairs, the words before change nothing.
    QCOMPARE(adviceFor(u"9abr"_s, lexicon(), nullptr, str(u"عندي")).proposals,
             adviceFor(u"9abr"_s, lexicon(), nullptr, str(u"في")).proposals);
    // A word before that the table never saw, or a sign before the word: the counts alone.
    const QStringList alone = adviceFor(u"9abr"_s, lexicon()).proposals;
    QCOMPARE(adviceFor(u"9abr"_s, withPairs, nullptr, str(u"سيارة")).proposals, alone);
    QCOMPARE(adviceFor(u"9abr"_s, withPairs, nullptr, str(u"عندي، ")).proposals, alone);
}

// After two choices of qaf for 9, a new word with 9 proposes its qaf reading first; a Levantine
// typist's two choices of sad do the same for sad.
void tst_Advice::learnedReadings()
{
    QCOMPARE(adviceFor(u"9out"_s, lexicon()).proposals.value(0), str(u"صوت"));
    Session maghreb;
    maghreb.learn(typedThroughFilter(u"9alb"_s), str(u"قلب"));
    maghreb.learn(typedThroughFilter(u"9amar"_s), str(u"قمر"));
    QVERIFY(maghreb.changesCosts());
    const QString first = adviceFor(u"9out"_s, lexicon(), &maghreb).proposals.value(0);
    QVERIFY2(first.startsWith(QChar(0x0642)), qPrintable(first));

    QCOMPARE(adviceFor(u"9alb"_s, lexicon()).proposals.value(0), str(u"قلب"));
    Session levant;
    levant.learn(typedThroughFilter(u"9abah"_s), str(u"صباح"));
    levant.learn(typedThroughFilter(u"9ayf"_s), str(u"صيف"));
    const QString sad = adviceFor(u"9alb"_s, lexicon(), &levant).proposals.value(0);
    QVERIFY2(sad.startsWith(QChar(0x0635)), qPrintable(sad));
    // The choice for a typed form still leads that form.
    levant.learn(typedThroughFilter(u"9alb"_s), str(u"قالب"));
    QCOMPARE(adviceFor(u"9alb"_s, lexicon(), &levant).proposals.value(0), str(u"قالب"));
}

// One choice may be a slip, and two readings taken as often cancel out.
void tst_Advice::learnedReadingsNeedTwoChoices()
{
    const QStringList untaught = adviceFor(u"9out"_s, lexicon()).proposals;
    Session once;
    once.learn(typedThroughFilter(u"9alb"_s), str(u"قلب"));
    QVERIFY(!once.changesCosts());
    QCOMPARE(adviceFor(u"9out"_s, lexicon(), &once).proposals, untaught);
    Session both;
    both.learn(typedThroughFilter(u"9alb"_s), str(u"قلب"));
    both.learn(typedThroughFilter(u"9amar"_s), str(u"قمر"));
    both.learn(typedThroughFilter(u"9abah"_s), str(u"صباح"));
    both.learn(typedThroughFilter(u"9ayf"_s), str(u"صيف"));
    QVERIFY(!both.changesCosts());
    QCOMPARE(adviceFor(u"9out"_s, lexicon(), &both).proposals, untaught);
}

// What an input method's worker does: a plain thread, no Qt event loop, the same answer.
void tst_Advice::onAPlainThread()
{
    Session session;
    session.learn(typedThroughFilter(u"kitab"_s), str(u"كاتب"));
    const QStringList latins{u"kitab"_s, u"3arabi"_s, u"sa3a"_s, u"9out"_s};
    QList<QStringList> here, there;
    for (const QString &latin : latins)
        here.append(adviceFor(latin, lexicon(), &session, str(u"في")).proposals);
    std::thread worker([&] {
        for (const QString &latin : latins)
            there.append(adviceFor(latin, lexicon(), &session, str(u"في")).proposals);
    });
    worker.join();
    QCOMPARE(there, here);
    QCOMPARE(here.front().value(0), str(u"كاتب"));
}

int main(int argc, char **argv)
{
    if (!dictionary().isAvailable()) {
        std::printf("SKIP: no Arabic Hunspell dictionary in %s (Debian package hunspell-ar)\n",
                    qPrintable(dictionaryFolder()));
        return 77;
    }
    tst_Advice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_advice.moc"
