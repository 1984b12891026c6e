// The price of the words: one typed key with the marks on against off, and with the list of
// proposals on against off, at every text length and shape; the time from the last key to right
// marks and to the list's rows for the word; the menu opened while Hunspell's own search holds
// the dictionary on the worker; our proposals and Hunspell's for each spelling of the word list,
// the dictionary's load time and its resident memory (those last figures are left out when
// KALIMORA_WORDS_FIGURES=0).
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
#include "probes.h"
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

#include <time.h>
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
    while (SpellMarksProbe::isPending(window->spellMarks()) && waited.elapsed() < 5000)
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
    return window->proposals();
}

// Runs the events until the list has its rows for the word at the caret, or knows it has none.
void settleList()
{
    QElapsedTimer waited;
    waited.start();
    while (WordProposalsProbe::isPending(proposals()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    settle();
}

void prepare(Shape shape, int size, bool marks, bool list)
{
    Memo *memo = window->Memo1;
    window->spellMarks()->setEnabled(marks);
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
    const int marked = int(SpellMarksProbe::marks(window->spellMarks()).size());
    if (marks && size > 0 && marked == 0)
        state.SkipWithError("nothing was marked to draw");
    int listed = 0;
    for (auto _ : state) {
        listed += WordProposalsProbe::list(proposals())->isVisible() ? 1 : 0;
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

double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A switch off against on, key for key: the marks (the list off), or the list (the marks on). On
// a machine shared with other work, runs of one setting after the other measure the load as much
// as the program; here each iteration types one key with the switch off and one with it on, in
// turns, each after the same work outside the timed part: the list shown anew for the word when
// it is on, and the advice for the word asked for in either case, so that both keys find the
// processor's caches as that work leaves them. Reported: the processor time of the key and its
// repaint, the median of each side (`off_us`, `on_us`), and `ratio`, the median of each
// iteration's on over off.
void keyAgainst(benchmark::State &state)
{
    const Shape shape = Shape(state.range(0));
    const int size = int(state.range(1));
    const bool listSwitch = state.range(2) != 0;
    const auto setSwitch = [&](bool on) {
        window->spellMarks()->setEnabled(listSwitch || on);
        proposals()->setListsWhileTyping(listSwitch && on);
    };
    prepare(shape, size, true, listSwitch);
    std::vector<double> off;
    std::vector<double> on;
    std::vector<double> ratios; // of the two keys of each iteration
    int listed = 0;
    bool onFirst = true;
    for (auto _ : state) {
        double both = 0;
        for (const bool switchedOn : {onFirst, !onFirst}) {
            setSwitch(switchedOn);
            key(Qt::Key_B, QStringLiteral("b"));
            key(Qt::Key_Backspace, QString());
            settleList();
            benchmark::DoNotOptimize(window->speller()->adviceNow(Kita));
            settle();
            if (switchedOn && listSwitch && size > 0 && WordProposalsProbe::list(proposals())->isVisible())
                ++listed;
            const double start = threadMicroseconds();
            key(Qt::Key_B, QStringLiteral("b"));
            repaint();
            const double spent = threadMicroseconds() - start;
            (switchedOn ? on : off).push_back(spent);
            both += spent;
            key(Qt::Key_Backspace, QString());
            repaint();
        }
        onFirst = !onFirst;
        ratios.push_back(on.back() / off.back());
        state.SetIterationTime(both / 1e6);
    }
    state.counters["off_us"] = median(off);
    state.counters["on_us"] = median(on);
    state.counters["ratio"] = median(ratios);
    if (listSwitch)
        state.counters["listed"] = on.empty() ? 0 : double(listed) / double(on.size());
    state.SetLabel(std::string(shape == Shape::Lines ? "lines" : "paragraph")
                   + (listSwitch ? ", list off against on (marks on)" : ", marks off against on (list off)"));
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
        while (!SpellMarksProbe::marks(window->spellMarks()).contains(wanted) && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!SpellMarksProbe::marks(window->spellMarks()).contains(wanted)) {
            state.SkipWithError("the new word was never marked");
            break;
        }
    }
}

// From the key that completes a word to the list showing its rows, at 100k: the request after
// the key, the speller's work, the answer and the list's update, as a person sees them.
void listAfterKey(benchmark::State &state)
{
    const int size = int(state.range(0));
    prepare(Shape::Lines, size, true, true);
    key(Qt::Key_B, QStringLiteral("b"));
    std::vector<double> times;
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
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!WordProposalsProbe::list(proposals())->isVisible()) {
            state.SkipWithError("the list did not show");
            break;
        }
    }
    // The aim is on the slowest keys, not on the average.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["p50_ms"] = times[times.size() / 2];
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}

// Misspellings from the word list that our rules leave room for Hunspell's own proposals in: it
// takes well over a hundred milliseconds for each.
const char16_t *const SlowWords[] = {
    u"\u0647\u0627\u0628\u0625\u0628\u062A\u0625", // habibti
    u"\u0633\u0623\u0643\u0643\u0627\u0631",       // sokkar
    u"\u0632\u0639\u0625\u062A\u0623\u0648\u0646", // zeitoun
};

// Two letters that make each round's words new to the speller, so that nothing is kept for them.
QString roundMark(int round)
{
    return QString(QChar(0x0628 + round % 20)) + QChar(0x0628 + round / 20 % 20);
}

// The menu opened on a word while the worker holds the dictionary for one of Hunspell's own
// searches: how long the opening holds the interface thread (the menu must never wait for the
// dictionary), and how long until the proposals are in it (`proposals_ms`). The search is brought
// about and seen through the speller's own calls alone: the advice asked for an unknown word,
// then, the person having paused, Hunspell's search for it, seen as the dictionary being busy
// when isKnown() asks about a word it has not judged yet. `waited` counts the menus that opened
// with a line saying their proposals were coming.
void menuDuringHunspell(benchmark::State &state)
{
    Memo *memo = window->Memo1;
    words::Speller *speller = window->speller();
    std::vector<double> filled;
    int waited = 0;
    int round = 0;
    int probe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // The list off: nothing but this benchmark asks the speller for advice.
        prepare(Shape::Lines, 1000, true, false);
        const QString word = QStringLiteral(u"\u0633\u0627\u0644\u0627\u0645") + roundMark(round);
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(u' ' + word);
        settle();
        const QString slow = QString::fromUtf16(SlowWords[round % std::size(SlowWords)]) + roundMark(round);
        // The first answer is ours; the speller answers again once Hunspell's search is done.
        int answers = 0;
        const QMetaObject::Connection counting =
            QObject::connect(speller, &words::Speller::adviceReady, [&](const words::Advice &advice) {
                if (advice.word == slow)
                    ++answers;
            });
        speller->requestAdvice(slow);
        QElapsedTimer timer;
        timer.start();
        while (answers == 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        bool busy = false;
        while (answers == 1 && !busy && timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
            const QString unjudged =
                QStringLiteral(u"\u0628\u0628\u0628") + roundMark(probe / 400) + roundMark(probe);
            ++probe;
            busy = !speller->isKnown(unjudged).has_value();
        }
        QObject::disconnect(counting);
        if (!busy) {
            state.SkipWithError(
                "the dictionary was never busy with Hunspell's own proposals: nothing to measure");
            break;
        }
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(memo->document()->characterCount() - 2);
        const QPoint at = memo->cursorRect(cursor).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
        state.ResumeTiming();
        timer.restart();
        QCoreApplication::sendEvent(memo->viewport(), &event);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            state.SkipWithError("no menu opened");
            break;
        }
        if (menu->findChild<QAction *>(QStringLiteral("waitingForProposals")))
            ++waited;
        while (menu->findChild<QAction *>(QStringLiteral("waitingForProposals")) && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        filled.push_back(double(timer.nsecsElapsed()) / 1e6);
        menu->close();
        settle();
        state.ResumeTiming();
    }
    std::sort(filled.begin(), filled.end());
    state.counters["waited"] = waited;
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
    for (int listSwitch : {0, 1}) {
        for (int shape : {0, 1}) {
            for (const auto &[size, keys] :
                 {std::pair{0, 1000}, {1000, 1000}, {10000, 500}, {100000, 60}, {1000000, 8}})
                benchmark::RegisterBenchmark("keyAgainst", keyAgainst)
                    ->Args({shape, size, listSwitch})
                    ->UseManualTime()
                    // A key in short lines costs about 100 us at any size: 500 of them make
                    // the median ratio steady, where 8 moved it by 0.04 from run to run.
                    ->Iterations(shape == 0 ? std::max(keys, 500) : keys)
                    ->Unit(benchmark::kMicrosecond);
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
        ->Iterations(200)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("menuDuringHunspell", menuDuringHunspell)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
