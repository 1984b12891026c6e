// The price of the words: one typed key with the marks on against off, and with the list of
// proposals on against off, at every text length and shape; the time from the last key to right
// marks and to the list's rows for the word; the menu opened while the dictionary is busy; our
// proposals and Hunspell's for each spelling of the word list, the dictionary's load time and its
// resident memory (those last figures are left out when KALIMORA_WORDS_FIGURES=0).
//
// The per-key benchmarks time the key and the repaint after it, with the marks of the text in view
// already drawn when the marks are on, and the list showing the rows for the word at the caret
// when the list is on. What the marks and the list do after the key (judging the words in view,
// asking for the advice and showing it) runs from timers and from the speller's answer; it is
// left out of the timed part, which runs the key's posted events but no timers, and measured by
// marksAfterLastKey and listAfterKey instead.

#include "app/application.h"
#include "app/proposallist.h"
#include "app/spellmarks.h"
#include "app/tfrmmain.h"
#include "app/wordproposals.h"
#include "compose/transliteration.h"
#include "sampletext.h"
#include "wordlist.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::sampleText;
using bench::Shape;

TfrmMain *window = nullptr;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void key(int code, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window->Memo1, &press);
    QCoreApplication::sendEvent(window->Memo1, &release);
}

// The repaint a key asks for, and nothing that waits on a timer.
void repaint()
{
    QCoreApplication::sendPostedEvents();
}

// Lets the marks' timer run, so that the marks are right for the text in view.
void judge()
{
    settle();
    QElapsedTimer waited;
    waited.start();
    while (window->Memo1->spellMarks->isPending() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    settle();
}

// "kitab" through the filter, one letter short: the key "b" completes it, Backspace takes it
// back, and both forms have proposals, so that the list shows before every timed key.
const QString Kita = QStringLiteral(u"\u0643\u0625\u062A\u0627");

// The sample text, its last word the one the keys complete, `size` code units in all.
QString textForKeys(Shape shape, int size)
{
    QString text = sampleText(shape, size);
    const QString tail = u' ' + Kita + u'\u0628';
    if (text.size() > tail.size())
        text.replace(text.size() - tail.size(), tail.size(), tail);
    return text;
}

WordProposals *proposals()
{
    return window->Memo1->proposals;
}

// Runs the events until the list has its rows for the word at the caret, or knows it has none.
void settleList()
{
    QElapsedTimer waited;
    waited.start();
    while (proposals()->isPending() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    settle();
}

void prepare(Shape shape, int size, bool marks, bool list)
{
    Memo *memo = window->Memo1;
    memo->spellMarks->setEnabled(marks);
    proposals()->setListsWhileTyping(list);
    memo->setPlainText(textForKeys(shape, size));
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
    judge();
    // As a person leaves it: the last key typed, the list (when on) shown for the word.
    key(Qt::Key_Backspace, QString());
    settleList();
}

// The key "b" at the end of the text, then Backspace outside the timed part. The list, when on,
// shows the rows for the word before the first key; after that the advice each key asks for is
// left unanswered (the list keeps the rows it has, as it does until an answer comes), unless
// `answered`: then it is worked out and shown between the keys, outside the timed part, and the
// timed key pays for what that work left in the processor's caches.
void typedKey(benchmark::State &state)
{
    const Shape shape = Shape(state.range(0));
    const int size = int(state.range(1));
    const bool marks = state.range(2) != 0;
    const bool list = state.range(3) != 0;
    const bool answered = state.range(4) != 0;
    prepare(shape, size, marks, list);
    const int marked = int(window->Memo1->spellMarks->marks().size());
    if (marks && size > 0 && marked == 0)
        state.SkipWithError("nothing was marked to draw");
    int listed = 0;
    for (auto _ : state) {
        listed += proposals()->list()->isVisible() ? 1 : 0;
        key(Qt::Key_B, QStringLiteral("b"));
        repaint();
        state.PauseTiming();
        key(Qt::Key_Backspace, QString());
        repaint();
        if (answered)
            settleList();
        state.ResumeTiming();
    }
    if (window->Memo1->document()->characterCount() - 1 != std::max(0, size - 1))
        state.SkipWithError("the text did not keep its length");
    state.counters["marks"] = marked;
    // The share of timed keys that found the list showing.
    state.counters["listed"] = benchmark::Counter(listed, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(shape == Shape::Lines ? "lines" : "paragraph")
                   + (marks ? " marks on" : " marks off") + (list ? " list on" : " list off")
                   + (answered ? " answered" : ""));
}

// From the last key of a word and the space after it to the marks that include it, at 100k.
void marksAfterLastKey(benchmark::State &state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        prepare(Shape::Lines, size, true, false);
        const int start = window->Memo1->textCursor().position() + 1;
        key(Qt::Key_Space, QStringLiteral(" "));
        for (QChar c : QStringLiteral("salam"))
            key(Qt::Key_A, QString(c));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        key(Qt::Key_Space, QStringLiteral(" "));
        const QPair<int, int> wanted{start, start + 5};
        while (!window->Memo1->spellMarks->marks().contains(wanted) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!window->Memo1->spellMarks->marks().contains(wanted))
            state.SkipWithError("the new word was never marked");
    }
}

// From the key that completes a word to the list showing its rows, at 100k: the request after
// the key, the speller's work, the answer and the list's update, as a person sees them.
void listAfterKey(benchmark::State &state)
{
    const int size = int(state.range(0));
    prepare(Shape::Lines, size, true, true);
    for (auto _ : state) {
        state.PauseTiming();
        key(Qt::Key_Backspace, QString());
        settleList();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        key(Qt::Key_B, QStringLiteral("b"));
        repaint();
        settleList();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!proposals()->list()->isVisible())
            state.SkipWithError("the list did not show");
    }
}

// Unknown words whose advice asks for Hunspell's own proposals, which take it hundreds of
// milliseconds each, to keep the dictionary busy while the menu opens.
const char16_t *const BusyWords[] = {
    u"\u0645\u0633\u062A\u0634\u0641\u064A\u0627\u062A\u0647\u0645\u0627\u0646",
    u"\u0627\u0644\u0645\u0639\u0644\u0648\u0645\u0627\u062A\u064A\u0647\u0627",
    u"\u0648\u0633\u064A\u0643\u062A\u0628\u0648\u0646\u0647\u0627\u0627",
};

// The menu opened on a word while the speller works out the advice for other words: how long
// the interface thread is held by the opening (the menu must never wait on the dictionary), and
// how long until its proposals are in it. `busy` counts the openings during which the other words'
// advice was still being worked out.
void menuWhileBusy(benchmark::State &state)
{
    Memo *memo = window->Memo1;
    words::Speller *speller = window->speller();
    int busy = 0;
    std::vector<double> filled;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(Shape::Lines, 1000, true, false);
        // A word not asked about before, so that no answer is kept for it.
        const QString word = QStringLiteral(u"\u0633\u0627\u0644\u0627\u0645")
                             + QString(QChar(0x0628 + round % 20)) + QString(QChar(0x0628 + round / 20 % 20));
        ++round;
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(u' ' + word);
        settle();
        int answered = 0;
        QStringList asked;
        for (const char16_t *busyWord : BusyWords)
            asked.append(QString::fromUtf16(busyWord) + QString(QChar(0x0628 + round % 20)));
        const QMetaObject::Connection counting =
            QObject::connect(speller, &words::Speller::adviceReady, [&](const words::Advice &advice) {
                if (asked.contains(advice.word))
                    ++answered;
            });
        for (const QString &busyWord : asked)
            speller->requestAdvice(busyWord);
        QCoreApplication::processEvents(); // the requests leave for the worker
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(memo->document()->characterCount() - 2);
        const QPoint at = memo->cursorRect(cursor).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(memo->viewport(), &event);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        if (answered < int(asked.size()))
            ++busy;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            state.SkipWithError("no menu opened");
            break;
        }
        while (!menu->findChild<QAction *>(QStringLiteral("proposal0"))
               && menu->findChild<QAction *>(QStringLiteral("waitingForProposals"))
               && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        filled.push_back(double(timer.nsecsElapsed()) / 1e6);
        menu->close();
        // The words asked about are all answered before the next round.
        while (answered < int(asked.size()) && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QObject::disconnect(counting);
        settle();
        state.ResumeTiming();
    }
    std::sort(filled.begin(), filled.end());
    state.counters["busy"] = busy;
    if (!filled.empty()) {
        state.counters["proposals_ms_median"] = filled[filled.size() / 2];
        state.counters["proposals_ms_worst"] = filled.back();
    }
}

void printSpread(const char *what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    std::printf("%-44s median %7.2f ms   worst %7.2f ms   (%zu words)\n", what, ms[ms.size() / 2], ms.back(),
                ms.size());
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Load time, memory and the proposals over the word list, without Google Benchmark: each is one
// figure over many words, not a loop of one operation.
void printDictionaryFigures()
{
    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    auto dictionary = std::make_unique<words::Dictionary>(words::dictionaryFolder());
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const double after = residentMiB();
    if (!dictionary->isAvailable()) {
        std::printf("No Arabic dictionary in %s: no dictionary figures.\n",
                    qPrintable(words::dictionaryFolder()));
        return;
    }
    std::printf("%-44s %7.0f ms\n", "dictionary load", loadMs);
    std::printf("%-44s %+7.1f MiB (%.1f -> %.1f)\n", "resident memory with the dictionary", after - before,
                before, after);

    const words::Accepts accepts = [&](QStringView word) { return dictionary->accepts(word); };
    std::vector<double> ours, hunspells;
    int index = 0;
    const int stride = qMax(1, qEnvironmentVariableIntValue("KALIMORA_WORDLIST_STRIDE") ?: 4);
    for (const Spelling &spelling : readWordList(QStringLiteral(WORDLIST))) {
        const QString typed = typedThroughFilter(spelling.latin);
        timer.restart();
        benchmark::DoNotOptimize(words::candidates(typed, accepts));
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (index++ % stride == 0) {
            timer.restart();
            benchmark::DoNotOptimize(dictionary->suggestions(typed));
            hunspells.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    printSpread("our proposals for one word (the menu's)", ours);
    printSpread("Hunspell's own proposals for one word", hunspells);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (qEnvironmentVariable("KALIMORA_WORDS_FIGURES") != QStringLiteral("0"))
        printDictionaryFigures();

    auto owned = std::make_unique<TfrmMain>();
    window = owned.get();
    window->show();
    window->Memo1->setFocus();
    QElapsedTimer waited;
    waited.start();
    // The dictionary's load starts once the window has been painted.
    const auto loading = [] {
        const words::Speller::State state = window->speller()->state();
        return state == words::Speller::State::Idle || state == words::Speller::State::Loading;
    };
    while (loading() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    settle();

    // Marks off and list off, marks on, then the list on as well (the two switches as they stand
    // when the program starts), and the same with the advice worked out between the keys.
    const std::array<int, 3> switches[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    for (int shape : {0, 1}) {
        for (int size : {0, 1000, 10000, 100000, 1000000}) {
            for (const auto &[marks, list, answered] : switches)
                benchmark::RegisterBenchmark("typedKey", typedKey)
                    ->Args({shape, size, marks, list, answered})
                    ->Unit(benchmark::kMicrosecond)
                    ->MinTime(size >= 1000000 ? 2.0 : 0.3);
        }
    }
    benchmark::RegisterBenchmark("marksAfterLastKey", marksAfterLastKey)
        ->Arg(100000)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("listAfterKey", listAfterKey)
        ->Arg(100000)
        ->UseManualTime()
        ->Iterations(50)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("menuWhileBusy", menuWhileBusy)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
