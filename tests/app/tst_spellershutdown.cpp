#include "app/tfrmmain.h"
#include "lookup/openwebaddress.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

// The window closed while the dictionary's worker is at any stage of its work, as a person
// closes it at any moment: the window goes at once, nothing the worker sends back reaches the
// speller after it is gone, nothing is left behind (the sanitizer build watches both), and a
// window opened afterwards gets its advice as usual.

namespace {

enum class Stage {
    NeverStarted,
    Loading,
    Preparing,
};

// Words that the dictionary does not know, typed in Latin letters and turned into Arabic by
// the filter: each one's proposals are worked out in full.
const QStringList Misspelt = {
    u"\u0633\u0627\u0644\u0627\u0645"_s,                               // salam
    u"\u0643\u0625\u062A\u0627\u0628"_s,                               // kitab
    u"\u0645\u0627\u0643\u062A\u0627\u0628\u0627\u062A\u0648\u0646"_s, // maktabatun
};

// Hunspell reads 15 MiB, several times slower under the sanitizers and on a busy machine.
constexpr int LoadTimeoutMs = 120000;

} // namespace

Q_DECLARE_METATYPE(Stage)

class tst_SpellerShutdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void closeWhile_data();
    void closeWhile();

private:
    QStringList m_opened;
};

void tst_SpellerShutdown::initTestCase()
{
    // Closing the window visits the maker's page: recorded here, never a real browser.
    lookup::setOpener([this](const QString &address) { m_opened.append(address); });
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void tst_SpellerShutdown::cleanup()
{
    // Work that a speller handed to the shared pool rather than to a thread of its own must have
    // ended before the next row, or its report of a speller used after its end comes too late.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

void tst_SpellerShutdown::closeWhile_data()
{
    QTest::addColumn<Stage>("stage");
    QTest::newRow("never started") << Stage::NeverStarted;
    QTest::newRow("loading the dictionary") << Stage::Loading;
    QTest::newRow("preparing proposals") << Stage::Preparing;
}

void tst_SpellerShutdown::closeWhile()
{
    QFETCH(Stage, stage);
    auto window = std::make_unique<TfrmMain>();
    const QPointer<words::Speller> speller = window->speller();
    QVERIFY(speller);
    QSignalSpy advised(speller.data(), &words::Speller::adviceReady);

    switch (stage) {
    case Stage::NeverStarted:
        // The load starts after the window's first paint; a window never shown never paints.
        break;
    case Stage::Loading:
        // Shown, and the load asked for before the event loop can run the first paint or bring
        // the dictionary back: both are still on their way when the window closes.
        window->show();
        speller->load();
        QCOMPARE(speller->state(), words::Speller::State::Loading);
        break;
    case Stage::Preparing:
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(speller->state() == words::Speller::State::Ready, LoadTimeoutMs);
        for (const QString &word : Misspelt)
            speller->requestAdvice(word);
        // Nothing ran the event loop since the requests: none of the answers can have arrived.
        QCOMPARE(advised.size(), 0);
        break;
    }
    const words::Speller::State stateAtClose = speller->state();

    const qsizetype openedBefore = m_opened.size();
    QVERIFY(window->close());
    QCOMPARE(m_opened.size(), openedBefore + 1);
    window.reset();
    QVERIFY2(!speller, "the speller outlived its window");
    QCOMPARE(advised.size(), 0);
    // Whatever the worker sent back before the speller ended is delivered now: it must find the
    // speller gone, not use what it was.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(advised.size(), 0);
    if (stage == Stage::NeverStarted)
        QCOMPARE(stateAtClose, words::Speller::State::Idle);

    // Nothing shared was taken down with it: the next window reads the dictionary and advises.
    TfrmMain next;
    words::Speller *nextSpeller = next.speller();
    QSignalSpy nextAdvised(nextSpeller, &words::Speller::adviceReady);
    nextSpeller->load();
    QTRY_VERIFY_WITH_TIMEOUT(nextSpeller->state() == words::Speller::State::Ready, LoadTimeoutMs);
    nextSpeller->requestAdvice(Misspelt.front());
    QTRY_COMPARE_WITH_TIMEOUT(nextAdvised.size(), 1, LoadTimeoutMs);
    const auto advice = nextAdvised.front().front().value<words::Advice>();
    QCOMPARE(advice.word, Misspelt.front());
    QVERIFY(!advice.known);
    QVERIFY(!advice.proposals.isEmpty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!words::Dictionary(words::dictionaryFolder()).isAvailable()) {
        std::printf("SKIP: no Arabic Hunspell dictionary in %s (Debian package hunspell-ar)\n",
                    qPrintable(words::dictionaryFolder()));
        return 77;
    }
    tst_SpellerShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellershutdown.moc"
