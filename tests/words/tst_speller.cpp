#include "spellerprobe.h"
#include "words/speller.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "needsdictionary.h"

#include <cstdio>

using namespace words;
using namespace Qt::StringLiterals;

namespace {

QString str(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Read once for the whole run: the Arabic dictionary takes a few hundred milliseconds.
std::shared_ptr<const Dictionary> dictionary()
{
    // This is the same object that the spellers from readySpeller() use. A test can therefore take
    // its hold and so keep a speller from asking it.
    static const auto shared = std::make_shared<const Dictionary>(dictionaryFolder());
    return shared;
}

std::shared_ptr<const Frequencies> frequencies()
{
    static const auto shared = std::make_shared<const Frequencies>(frequenciesFile());
    return shared;
}

// Handing over a dictionary and a table already read makes the speller ready when load() returns,
// with no signal to wait for. Tests about loading itself make a Speller of their own.
std::unique_ptr<Speller> readySpeller()
{
    auto speller = std::make_unique<Speller>();
    speller->load(dictionary(), frequencies());
    return speller;
}

// The argument i picks the emission, and at(0) its first argument. Callers must have waited for
// that emission first, since at() does not accept an index past the end.
Advice adviceOf(const QSignalSpy &spy, qsizetype i)
{
    return spy.at(i).at(0).value<Advice>();
}

} // namespace

class tst_Speller : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsOnItsWorker();
    void withoutDictionary();
    void withoutTable();
    void tableWordsAreWords();
    void advice_data();
    void advice();
    void answeredOnTheInterfaceThread();
    void newestRequestWins();
    void adviceNowNeverWaits();
    void hunspellsOwnAfterAPause();
    void learnedChoiceLeads();
    void learnedReadingsReachTheWorker();
    void wordsBeforeRank();
    void oddWords_data();
    void oddWords();
    void preparedFillsTheMenu();
    void destroyedWhileBusy_data();
    void destroyedWhileBusy();
};

void tst_Speller::initTestCase()
{
    // Lets signal spies store an Advice in a QVariant, so it has to come before the first spy is
    // made.
    qRegisterMetaType<Advice>();
    QVERIFY(!frequencies()->isEmpty());
}

void tst_Speller::loadsOnItsWorker()
{
    Speller speller;
    QSignalSpy changed(&speller, &Speller::stateChanged);
    QVERIFY(!speller.isKnown(str(u"سلام"))); // nothing can be said before the dictionary is read
    QVERIFY(!speller.adviceNow(str(u"سالام")));
    QSignalSpy ready(&speller, &Speller::adviceReady);
    speller.requestAdvice(str(u"سالام")); // asked while loading: answered once loaded
    speller.load();
    QCOMPARE(speller.state(), Speller::State::Loading);
    QVERIFY(changed.wait(20000));
    QCOMPARE(speller.state(), Speller::State::Ready);
    QCOMPARE(speller.isKnown(str(u"سلام")), std::optional<bool>(true));
    // Hunspell is asked only when the worker does not hold it: the question that came in while
    // loading may hold it first, and isKnown never waits.
    QTRY_COMPARE_WITH_TIMEOUT(speller.isKnown(str(u"سالام")), std::optional<bool>(false), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 20000);
    QCOMPARE(adviceOf(ready, 0).proposals.value(0), str(u"سلام"));
}

void tst_Speller::withoutDictionary()
{
    Speller speller;
    QSignalSpy changed(&speller, &Speller::stateChanged);
    speller.load(u"/nonexistent"_s);
    QVERIFY(changed.wait(20000));
    QCOMPARE(speller.state(), Speller::State::Unavailable);
    // An empty optional, not false: without a dictionary the word is not called wrong, and no
    // advice is given.
    QVERIFY(!speller.isKnown(str(u"سالام")));
    QVERIFY(!speller.adviceNow(str(u"سالام")));
}

// Without the word counts the rules alone rank, and nothing is put in on Space.
void tst_Speller::withoutTable()
{
    Speller speller;
    // The pointer is not null; the missing file just gives an empty table, and the speller is
    // ready all the same.
    speller.load(dictionary(), std::make_shared<const Frequencies>(u"/nonexistent"_s));
    QCOMPARE(speller.state(), Speller::State::Ready);
    for (const QString &typed : {str(u"سالام"), str(u"مارهابا"), str(u"كإتاب")}) {
        const std::optional<Advice> advice = speller.adviceNow(typed);
        QVERIFY(advice);
        QVERIFY(!advice->known);
        QVERIFY(!advice->proposals.isEmpty());
        QVERIFY(!advice->replaceOnSpace);
    }
}

// A dialect word of the table is a word, although Hunspell rejects it: known at once, never
// underlined, and proposed for its Latin spellings.
void tst_Speller::tableWordsAreWords()
{
    const QString dialect = str(u"هيك");
    QVERIFY(!dictionary()->accepts(dialect));
    Speller speller;
    speller.load(dictionary(), std::make_shared<const Frequencies>(
                                   Frequencies::fromText(str(u"هيك\t9000\nسلام\t4771\n").toUtf8())));
    QCOMPARE(speller.isKnown(dialect), std::optional<bool>(true));
    const std::optional<Advice> asIs = speller.adviceNow(dialect);
    QVERIFY(asIs);
    QVERIFY(asIs->known);
    QVERIFY(asIs->proposals.isEmpty());
    const std::optional<Advice> typed = speller.adviceNow(str(u"هععك")); // "heek"
    QVERIFY(typed);
    QVERIFY(!typed->known);
    QCOMPARE(typed->proposals.value(0), dialect);
}

void tst_Speller::advice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("first"); // empty: no proposal
    QTest::addColumn<bool>("replaceOnSpace");
    QTest::newRow("salam") << str(u"سالام") << false << str(u"سلام") << false;
    // The one row that expects a replacement on Space. In the others the right word may well come
    // first, yet it is only offered.
    QTest::newRow("marhaba") << str(u"مارهابا") << false << str(u"مرحبا") << true;
    QTest::newRow("baad") << str(u"بااد") << false << str(u"بعد") << false;
    // Without its vowel mark and tatweel this is the word of the first row, and it must get the
    // same answer.
    QTest::newRow("marks are stripped") << str(u"سَالـام") << false << str(u"سلام") << false;
    // Accepted, but a far more frequent word was meant.
    QTest::newRow("yawm") << str(u"ياوم") << true << str(u"يوم") << false;
    QTest::newRow("hada") << str(u"هادا") << true << str(u"هذا") << false;
    // Accepted, and nothing comes near it.
    QTest::newRow("kaifa") << str(u"كيف") << true << QString() << false;
    QTest::newRow("kitab") << str(u"كتاب") << true << QString() << false;
}

void tst_Speller::advice()
{
    QFETCH(QString, typed);
    QFETCH(bool, known);
    QFETCH(QString, first);
    QFETCH(bool, replaceOnSpace);
    // A new speller for each row, so that the answer is worked out here and not kept from an
    // earlier row.
    const std::unique_ptr<Speller> speller = readySpeller();
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    speller->requestAdvice(typed);
    QVERIFY(ready.wait(20000));
    const Advice advice = adviceOf(ready, 0);
    QCOMPARE(advice.word, withoutMarks(typed));
    QCOMPARE(advice.known, known);
    // On an empty list value(0) gives an empty string, which is how the rows without a proposal
    // are matched.
    QCOMPARE(advice.proposals.value(0), first);
    QCOMPARE(advice.replaceOnSpace, replaceOnSpace);
    QVERIFY(advice.proposals.size() <= MenuProposals);
    QVERIFY(!advice.proposals.contains(advice.word));
    // Kept: the same answer at once.
    const std::optional<Advice> now = speller->adviceNow(typed);
    QVERIFY(now);
    // Only the start is compared: Hunspell's own proposals may have been added behind the first
    // answer by now.
    QCOMPARE(now->proposals.mid(0, advice.proposals.size()), advice.proposals);
    QCOMPARE(speller->isKnown(typed), std::optional<bool>(known));
}

void tst_Speller::answeredOnTheInterfaceThread()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    QThread *answeredOn = nullptr;
    // A direct connection runs the lambda on whichever thread emits the signal. With the default
    // one it would run on the receiver's thread, and an emission from the worker would go
    // unnoticed.
    connect(
        speller.get(), &Speller::adviceReady, this, [&answeredOn] { answeredOn = QThread::currentThread(); },
        Qt::DirectConnection);
    speller->requestAdvice(str(u"كإتاب"));
    QTRY_VERIFY_WITH_TIMEOUT(answeredOn, 20000);
    QCOMPARE(answeredOn, QThread::currentThread());
}

// The person typed on while the worker was busy: the request in between is never answered.
void tst_Speller::newestRequestWins()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    const QStringList typed{str(u"كإ"), str(u"كإت"), str(u"كإتا"), str(u"كإتاب")};
    // The loop does not return to the event loop between requests. The first goes to the worker,
    // and each later one takes the place of the one still waiting, so four requests give two
    // answers: the first word and the last.
    for (const QString &word : typed)
        speller->requestAdvice(word);
    QTRY_VERIFY_WITH_TIMEOUT(ready.size() >= 2, 20000);
    QCOMPARE(adviceOf(ready, 0).word, typed.front());
    QCOMPARE(adviceOf(ready, 1).word, typed.back());
    QCOMPARE(adviceOf(ready, 1).proposals.value(0), str(u"كتاب"));
}

// While another thread holds the dictionary (Hunspell's own proposals take it for hundreds of
// milliseconds), the menu gets what is kept at once, and the rest follows.
void tst_Speller::adviceNowNeverWaits()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    // Also fills the store of kept answers with this word, which the second question under the
    // hold depends on.
    QVERIFY(speller->adviceNow(str(u"سالام"))); // the dictionary free: worked out at once
    {
        // The braces limit the hold. It must be given up before the wait below, because the worker
        // needs the dictionary to answer.
        const std::optional<Dictionary::Hold> held = dictionary()->tryHold();
        QVERIFY(held);
        // Gives nothing, but also leaves a request behind: the test never calls requestAdvice, and
        // the answer for this word still arrives later.
        QVERIFY(!speller->adviceNow(str(u"بااد")));
        const std::optional<Advice> kept = speller->adviceNow(str(u"سالام"));
        QVERIFY(kept);
        QCOMPARE(kept->proposals.value(0), str(u"سلام"));
        QCOMPARE(speller->isKnown(str(u"سلام")), std::optional<bool>(true)); // a word of the table
    }
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 20000);
    QCOMPARE(adviceOf(ready, 0).word, str(u"بااد"));
    QCOMPARE(adviceOf(ready, 0).proposals.value(0), str(u"بعد"));
}

// Ours leave room in the menu: Hunspell's own fill it up after a pause, behind ours.
void tst_Speller::hunspellsOwnAfterAPause()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    const QString typed = str(u"مارهابا");
    speller->requestAdvice(typed);
    QVERIFY(ready.wait(20000));
    const QStringList ours = adviceOf(ready, 0).proposals;
    QVERIFY(ours.size() < MenuProposals);
    QTRY_VERIFY_WITH_TIMEOUT(SpellerProbe::isPrepared(*speller, typed), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 5000);
    const Advice full = adviceOf(ready, 1);
    QCOMPARE(full.word, typed);
    QVERIFY(full.proposals.size() > ours.size());
    QVERIFY(full.proposals.size() <= MenuProposals);
    QCOMPARE(full.proposals.mid(0, ours.size()), ours);
}

void tst_Speller::learnedChoiceLeads()
{
    const QString typed = str(u"سالام");
    {
        const std::unique_ptr<Speller> speller = readySpeller();
        // Learned for the word without marks and asked for below with a mark in it: both must lead
        // to the same entry.
        speller->learn(typed, str(u"سالم"));
        const std::optional<Advice> advice = speller->adviceNow(str(u"سَالام"));
        QVERIFY(advice);
        QCOMPARE(advice->proposals.value(0), str(u"سالم"));
        // The learned word is moved to the front, not added a second time. The former first stays
        // on offer, and even a learned choice is not put in on Space.
        QCOMPARE(advice->proposals.count(str(u"سالم")), 1);
        QVERIFY(advice->proposals.contains(str(u"سلام")));
        QVERIFY(!advice->replaceOnSpace);
    }
    // Another session knows nothing of it.
    const std::unique_ptr<Speller> speller = readySpeller();
    QCOMPARE(speller->adviceNow(typed)->proposals.value(0), str(u"سلام"));
}

// Two choices of qaf for 9: what was kept from before is worked out again, on the worker too.
void tst_Speller::learnedReadingsReachTheWorker()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    const QString typed = str(u"9أوت"); // "9out"
    QCOMPARE(speller->adviceNow(typed)->proposals.value(0), str(u"صوت"));
    speller->learn(str(u"9الب"), str(u"قلب"));
    speller->learn(str(u"9امار"), str(u"قمر"));
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    speller->requestAdvice(typed);
    QVERIFY(ready.wait(20000));
    const QString first = adviceOf(ready, 0).proposals.value(0);
    QVERIFY2(first.startsWith(QChar(0x0642)), qPrintable(first));
}

// The list asks with the text before the word; the same word after another word is another
// question, answered from the pairs.
void tst_Speller::wordsBeforeRank()
{
    Speller speller;
    speller.load(
        dictionary(), frequencies(),
        std::make_shared<const Pairs>(Pairs::fromText(str(u"عندي\tصبر\t40\nفي\tقبر\t30\n").toUtf8())));
    const QString typed = str(u"9ابر"); // "9abr"
    QCOMPARE(speller.adviceNow(typed, str(u"عندي "))->proposals.value(0), str(u"صبر"));
    QSignalSpy ready(&speller, &Speller::adviceReady);
    speller.requestAdvice(typed, str(u"انا في"));
    QVERIFY(ready.wait(20000));
    QCOMPARE(adviceOf(ready, 0).before, str(u"في"));
    QCOMPARE(adviceOf(ready, 0).proposals.value(0), str(u"قبر"));
    QCOMPARE(speller.adviceNow(typed, str(u"عندي"))->proposals.value(0), str(u"صبر"));
}

void tst_Speller::oddWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("64k units") << QString(65536, QChar(0x0633));
    QTest::newRow("64k vowels") << QString(65536, QChar(0x0627));
    // The high half stands before the word and the low half after it, so the two never form a
    // valid pair.
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + str(u"سالام") + QChar(0xDC00);
    QTest::newRow("harakat and tatweel") << str(u"سَـــالـَـامٌ");
    QTest::newRow("harakat only") << str(u"\u064E\u064F\u0650\u0651");
    QTest::newRow("Latin and Arabic") << str(u"سالامabc");
    // Exactly the longest word for which proposals are still worked out, made only of a letter
    // that the rules may drop or change, so with very many possible readings.
    QTest::newRow("many vowels") << QString(LongestWord, QChar(0x0627));
    QTest::newRow("chat digits") << u"2357"_s;
}

// Whatever the word: an answer comes, with no proposal that is the word itself, none twice.
void tst_Speller::oddWords()
{
    QFETCH(QString, typed);
    const std::unique_ptr<Speller> speller = readySpeller();
    QSignalSpy ready(speller.get(), &Speller::adviceReady);
    speller->requestAdvice(typed);
    // Stands after the request on purpose: the call must also cope with a word of marks only,
    // though no answer is awaited then.
    if (withoutMarks(typed).isEmpty())
        return; // nothing to ask about
    QVERIFY(ready.wait(20000));
    const Advice advice = adviceOf(ready, 0);
    QVERIFY(advice.proposals.size() <= MenuProposals);
    QVERIFY(!advice.proposals.contains(withoutMarks(typed)));
    // A set drops duplicates, so equal sizes mean that no proposal comes twice.
    QCOMPARE(QSet<QString>(advice.proposals.begin(), advice.proposals.end()).size(), advice.proposals.size());
    if (withoutMarks(typed).size() > LongestWord)
        QVERIFY(advice.proposals.isEmpty());
}

// Asked for at once (the menu, opened before the pause is over): Hunspell's own proposals are
// worked out without waiting, and then fill the menu up behind ours.
void tst_Speller::preparedFillsTheMenu()
{
    const std::unique_ptr<Speller> speller = readySpeller();
    const QString typed = str(u"مارهابا");
    QCOMPARE(speller->adviceNow(typed)->proposals.value(0), str(u"مرحبا"));
    QVERIFY(!SpellerProbe::isPrepared(*speller, typed));
    SpellerProbe::prepare(*speller, typed);
    QTRY_VERIFY_WITH_TIMEOUT(SpellerProbe::isPrepared(*speller, typed), 30000);
    const QStringList proposals = speller->adviceNow(typed)->proposals;
    QCOMPARE(proposals.size(), MenuProposals);
    QCOMPARE(proposals.value(0), str(u"مرحبا"));
    QVERIFY(!proposals.contains(typed));
}

void tst_Speller::destroyedWhileBusy_data()
{
    QTest::addColumn<QString>("doing");
    QTest::newRow("never loaded") << u"nothing"_s;
    QTest::newRow("loading") << u"loading"_s;
    QTest::newRow("working out advice") << u"advice"_s;
    QTest::newRow("working out Hunspell's own") << u"hunspell"_s;
}

// Closing the window whatever the worker is doing: it finishes its job, nothing is left behind
// (the sanitizer build checks for leaks and use after free).
void tst_Speller::destroyedWhileBusy()
{
    QFETCH(QString, doing);
    auto speller = std::make_unique<Speller>();
    if (doing == u"loading")
        speller->load();
    if (doing == u"advice" || doing == u"hunspell")
        speller->load(dictionary(), frequencies());
    if (doing == u"advice")
        speller->requestAdvice(str(u"كإتاب"));
    if (doing == u"hunspell")
        SpellerProbe::prepare(*speller, str(u"مارهابا"));
    speller.reset();
    QCoreApplication::processEvents();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (support::dictionaryMissing())
        return support::Skipped;
    tst_Speller test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speller.moc"
