// The spelling marks' price: one typed key with the marks on against off at every text length
// and shape, the time from the last key to right marks, our proposals and Hunspell's for each
// spelling of the word list, the dictionary's load time and its resident memory.
//
// The per-key benchmarks time the key and the repaint after it, with the marks of the text in view
// already drawn when the marks are on. The marks' own judging runs on a timer after the typing
// stops; it is left out of the timed part, which runs the key's posted events but no timers.

#include "app/application.h"
#include "app/spellmarks.h"
#include "app/tfrmmain.h"
#include "compose/transliteration.h"
#include "sampletext.h"
#include "wordlist.h"
#include "words/dictionary.h"
#include "words/speller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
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

void prepare(Shape shape, int size, bool marks)
{
    Memo *memo = window->Memo1;
    memo->spellMarks->setEnabled(marks);
    memo->setPlainText(sampleText(shape, size));
    memo->moveCursor(QTextCursor::End);
    memo->ensureCursorVisible();
    judge();
}

void typedKey(benchmark::State &state)
{
    const Shape shape = Shape(state.range(0));
    const int size = int(state.range(1));
    const bool marks = state.range(2) != 0;
    prepare(shape, size, marks);
    const int marked = int(window->Memo1->spellMarks->marks().size());
    if (marks && size > 0 && marked == 0)
        state.SkipWithError("nothing was marked to draw");
    for (auto _ : state) {
        key(Qt::Key_S, QStringLiteral("s"));
        repaint();
        state.PauseTiming();
        key(Qt::Key_Backspace, QString());
        repaint();
        state.ResumeTiming();
    }
    if (window->Memo1->document()->characterCount() - 1 != size)
        state.SkipWithError("the text did not keep its length");
    state.counters["marks"] = marked;
    state.SetLabel(std::string(shape == Shape::Lines ? "lines" : "paragraph")
                   + (marks ? " marks on" : " marks off"));
}

// From the last key of a word and the space after it to the marks that include it, at 100k.
void marksAfterLastKey(benchmark::State &state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        prepare(Shape::Lines, size, true);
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
    printDictionaryFigures();

    auto owned = std::make_unique<TfrmMain>();
    window = owned.get();
    window->show();
    window->Memo1->setFocus();
    QElapsedTimer waited;
    waited.start();
    while (window->speller()->state() == words::Speller::State::Loading && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    settle();

    for (int shape : {0, 1}) {
        for (int size : {0, 1000, 10000, 100000, 1000000}) {
            for (int marks : {0, 1})
                benchmark::RegisterBenchmark("typedKey", typedKey)
                    ->Args({shape, size, marks})
                    ->Unit(benchmark::kMicrosecond)
                    ->MinTime(size >= 1000000 ? 2.0 : 0.3);
        }
    }
    benchmark::RegisterBenchmark("marksAfterLastKey", marksAfterLastKey)
        ->Arg(100000)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
