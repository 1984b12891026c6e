#include "app/tfrmmain.h"
#include "lookup/openwebaddress.h"
#include "needsdictionary.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_LINUX
// Tells when a file is opened, by anyone: here, that the dictionary's worker has begun to read.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path)
        : m_fd(inotify_init1(IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isValid() const { return m_fd >= 0 && m_watch >= 0; }
    // Waits for the file to be opened without running the event loop, which would also bring
    // back whatever the opener sends when it is done.
    bool waitForOpen(int timeoutMs) const
    {
        pollfd watched = {m_fd, POLLIN, 0};
        return poll(&watched, 1, timeoutMs) == 1;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};
#endif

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
    const QTemporaryDir folder; // for the load under way: read until the window has gone

    switch (stage) {
    case Stage::NeverStarted:
        // The load starts after the window's first paint; a window never shown never paints.
        break;
    case Stage::Loading: {
#ifndef Q_OS_LINUX
        QSKIP("Seeing the dictionary's files opened needs inotify");
#else
        // A folder of its own, so that the dictionary is read anew, not shared with an earlier
        // window; its files are the real ones. The window closes once the worker has begun to
        // read them and before the event loop could run: the load is under way or its result
        // on its way back.
        QVERIFY(folder.isValid());
        for (const QString &name : {u"ar.aff"_s, u"ar.dic"_s})
            QVERIFY(QFile::link(words::dictionaryFolder() + u'/' + name, folder.filePath(name)));
        const OpenWatch watch(words::dictionaryFolder() + u"/ar.aff"_s);
        QVERIFY(watch.isValid());
        window->show();
        speller->load(folder.path());
        QCOMPARE(speller->state(), words::Speller::State::Loading);
        QVERIFY2(watch.waitForOpen(LoadTimeoutMs), "the worker never opened the dictionary");
        QCOMPARE(speller->state(), words::Speller::State::Loading);
#endif
        break;
    }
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
    if (support::dictionaryMissing())
        return support::Skipped;
    tst_SpellerShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_spellershutdown.moc"
