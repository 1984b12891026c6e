// The cost of one key at every text length, on the real main window.
//
// Every per-key benchmark times the operation and the repaint that follows it (the pending
// events are processed inside the timed part), then, outside the timed part, checks that the
// operation did what it should and puts the text back to its nominal length, so that each
// iteration starts from the same text. A fast wrong result is reported as an error, never as a
// figure.

#include "app/application.h"
#include "app/tfrmmain.h"
#include "lookup/actions.h"
#include "lookup/openwebaddress.h"
#include "sampletext.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using bench::sampleText;
using bench::Shape;

using Clock = std::chrono::steady_clock;

constexpr char16_t Beh = u'\u0628';   // what the on-screen key appends
constexpr char16_t Seen = u'\u0633';  // what a typed "s" becomes
constexpr char16_t Sheen = u'\u0634'; // what an apostrophe turns seen into

const char *shapeName(Shape shape)
{
    return shape == Shape::Lines ? "lines" : "paragraph";
}

// Counts the repaints of the text area, so that a benchmark can tell that its timed part really
// painted.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Session
{
    std::unique_ptr<TfrmMain> window;
    PaintCounter counter;
    // The typed letter's floor: a QPlainTextEdit with no key handling of its own, the size, font
    // and text layout of the text area, so that only what the program adds to a key differs.
    std::unique_ptr<QPlainTextEdit> bare;
    PaintCounter bareCounter;
};

Session *session = nullptr;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

int textLength(const QTextDocument *document)
{
    // The document ends in a paragraph separator of its own that is no part of the text.
    return document->characterCount() - 1;
}

// Fills the text area with the sample text, caret and view at its end, the visible lines laid out
// and painted.
void prepare(Shape shape, int size)
{
    Memo *memo = session->window->Memo1;
    memo->setPlainText(sampleText(shape, size));
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    settle();
}

// Empty when the text area holds `length` code units ending in `last`, the caret at the very end
// with nothing selected, and (when asked) the end of the text in view.
std::string checkEnd(int length, char16_t last, bool inView)
{
    const Memo *memo = session->window->Memo1;
    const QTextDocument *document = memo->document();
    if (textLength(document) != length)
        return "length " + std::to_string(textLength(document)) + ", expected " + std::to_string(length);
    if (length > 0 && document->characterAt(length - 1).unicode() != last)
        return "wrong last code unit";
    const QTextCursor caret = memo->textCursor();
    if (caret.position() != length || caret.hasSelection())
        return "caret not at the end";
    if (inView && !memo->viewport()->rect().contains(memo->cursorRect()))
        return "end of the text not in view";
    return {};
}

// Removes what the timed part appended, outside the timed part, so that the next iteration
// starts from the nominal text.
void cutBackTo(int length)
{
    Memo *memo = session->window->Memo1;
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.setPosition(length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    settle();
}

void typeKey(Qt::Key key, const QString &text, QPlainTextEdit *edit = nullptr)
{
    if (!edit)
        edit = session->window->Memo1;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
}

// Gives the bare edit the text area's text, caret and view at its end.
void prepareBare()
{
    QPlainTextEdit *bare = session->bare.get();
    bare->setPlainText(session->window->Memo1->toPlainText());
    bare->moveCursor(QTextCursor::End);
    bare->ensureCursorVisible();
    settle();
}

// Seconds that the bare edit takes for a typed "s" and the repaint after it; empty `fault` when
// it then holds one more code unit, "s", at the end, the caret after it. Puts the text back to
// `start` code units afterwards, outside the timing.
double timedBareKey(int start, std::string &fault)
{
    QPlainTextEdit *bare = session->bare.get();
    const int paintsBefore = session->bareCounter.paints;
    const auto t0 = Clock::now();
    typeKey(Qt::Key_S, u"s"_s, bare);
    QCoreApplication::processEvents();
    const auto t1 = Clock::now();
    const QTextDocument *document = bare->document();
    const int length = document->characterCount() - 1;
    if (length != start + 1 || document->characterAt(length - 1) != u's'
        || bare->textCursor().position() != length)
        fault = "the bare edit did not take the typed letter at its end";
    else if (session->bareCounter.paints == paintsBefore)
        fault = "the bare edit was not repainted";
    QTextCursor cursor(bare->document());
    cursor.movePosition(QTextCursor::End);
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    bare->setTextCursor(cursor);
    settle();
    return std::chrono::duration<double>(t1 - t0).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Qt's own insert of one letter at the end, for comparison.
void qtInsert()
{
    QTextCursor cursor(session->window->Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(QChar(Beh)));
}

// Seconds that `op` and the repaint it causes take; empty `fault` when the text area then holds
// one more code unit, `last` at the end, the caret after it (and in view when `inView`), and the
// area was repainted. Puts the text back to `start` code units afterwards, outside the timing.
template <typename Op> double timedKey(Op op, int start, char16_t last, bool inView, std::string &fault)
{
    const int paintsBefore = session->counter.paints;
    const auto t0 = Clock::now();
    op();
    QCoreApplication::processEvents();
    const auto t1 = Clock::now();
    fault = checkEnd(start + 1, last, inView);
    if (fault.empty() && session->counter.paints == paintsBefore)
        fault = "the text area was not repainted";
    cutBackTo(start);
    return std::chrono::duration<double>(t1 - t0).count();
}

// Times `op` plus the repaint it causes. Unless `op` is the reference itself, every iteration
// also times Qt's own insert on the same text right after it, so that the two see the same
// machine: the counter x_qt is the ratio of their medians, steadier on a busy machine than two
// separate runs. Only the reference is excused from bringing the end into view.
// With `againstBare` the same key also goes to the bare edit in every iteration: the counter
// x_bare is the ratio of those medians, the typed letter against any text edit's own key handling.
template <typename Op, typename Before>
void perKey(benchmark::State &state, Shape shape, int size, char16_t expectedLast, Before before, Op op,
            bool isReference = false, bool againstBare = false)
{
    prepare(shape, size);
    if (againstBare)
        prepareBare();
    const int start = textLength(session->window->Memo1->document());
    std::vector<double> opTimes;
    std::vector<double> qtTimes;
    std::vector<double> bareTimes;
    std::string fault;
    for (auto _ : state) {
        before(start);
        const double t = timedKey(op, start, expectedLast, !isReference, fault);
        if (!fault.empty())
            break;
        state.SetIterationTime(t);
        opTimes.push_back(t);
        if (isReference)
            continue;
        qtTimes.push_back(timedKey(qtInsert, start, Beh, false, fault));
        if (!fault.empty())
            break;
        if (!againstBare)
            continue;
        bareTimes.push_back(timedBareKey(start, fault));
        if (!fault.empty())
            break;
    }
    if (againstBare)
        session->bare->clear(); // a megabyte less for the benchmarks that follow
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    state.counters["length"] = double(size);
    if (!isReference)
        state.counters["x_qt"] = median(opTimes) / median(qtTimes);
    if (againstBare)
        state.counters["x_bare"] = median(opTimes) / median(bareTimes);
}

void noPreparation(int) {}

void BM_AddLetter(benchmark::State &state, Shape shape, int size)
{
    TfrmMain *window = session->window.get();
    // One on-screen key through its click handler where the keyboard exists.
    auto *key = window->findChild<QAbstractButton *>(u"SpeedButton42"_s);
    if (key)
        state.SetLabel("SpeedButton42 click");
    else
        state.SetLabel("AddLetter (no key buttons)");
    perKey(state, shape, size, Beh, noPreparation, [&] {
        if (key)
            key->click();
        else
            window->AddLetter(QString(QChar(Beh)));
    });
}

void BM_TypedLetter(benchmark::State &state, Shape shape, int size)
{
    perKey(
        state, shape, size, Seen, noPreparation, [] { typeKey(Qt::Key_S, u"s"_s); }, false, true);
}

// An Arabic letter typed with an Arabic layout: the filter lets it through unchanged, so this is
// the text area's own typing path plus the filter's look at the key, without a replacement.
void BM_TypedUnchanged(benchmark::State &state, Shape shape, int size)
{
    perKey(state, shape, size, Beh, noPreparation, [] { typeKey(Qt::Key_unknown, QString(QChar(Beh))); });
}

void BM_Apostrophe(benchmark::State &state, Shape shape, int size)
{
    // Each iteration starts from a text that ends in seen, outside the timed part, so that every
    // timed apostrophe really rewrites the last letter.
    TfrmMain *window = session->window.get();
    const auto endInSeen = [window](int start) {
        Memo *memo = window->Memo1;
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.insertText(QString(QChar(Seen)));
        memo->setTextCursor(cursor);
        memo->ensureCursorVisible();
        settle();
    };
    perKey(state, shape, size, Sheen, endInSeen, [] { typeKey(Qt::Key_Apostrophe, u"'"_s); });
}

void BM_QtInsertReference(benchmark::State &state, Shape shape, int size)
{
    // The toolkit's floor: one letter inserted at the end, then the repaint. The caret stays at
    // the end because it stood at the insertion point; nothing scrolls it into view.
    perKey(state, shape, size, Beh, noPreparation, qtInsert, true);
}

// The plain walk of the lines Qt has laid out, each encoded as an address needs and copied once
// into the result: what the translation look-up's `docline` cannot do with less work.
QString walkLaidOutLines(const QTextDocument *document)
{
    QString joined;
    bool first = true;
    const auto append = [&](QStringView line) {
        if (!first)
            joined.append(u"%0A");
        joined.append(lookup::percentEncodeText(line));
        first = false;
    };
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() && !block.next().isValid() && block != document->begin())
            break;
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        const int lines = layout ? layout->lineCount() : 0;
        if (lines == 0) {
            append(text);
            continue;
        }
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = layout->lineAt(i);
            append(QStringView(text).mid(line.textStart(), line.textLength()));
        }
    }
    return joined;
}

// Empty when `joined` is the laid-out lines of a text of `size` code units joined by "%0A".
std::string checkJoined(const QString &joined, int size)
{
    if (size == 0)
        return joined.isEmpty() ? std::string() : "a non-empty result for an empty text";
    const QTextDocument *document = session->window->Memo1->document();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout()->lineCount());
    if (joined.count(u"%0A") != lines - 1)
        return "separators " + std::to_string(joined.count(u"%0A")) + " for " + std::to_string(lines)
               + " lines";
    if (joined.size() != size - (document->blockCount() - 1) + 3 * (lines - 1))
        return "the lines do not add up to the text";
    return {};
}

// docline as a translation look-up runs it, each line percent-encoded. Each iteration times it and
// then the plain walk, so that both see the same machine; the counter x_walk is the ratio of
// their medians.
void BM_Docline(benchmark::State &state, Shape shape, int size)
{
    prepare(shape, size);
    TfrmMain *window = session->window.get();
    const QTextDocument *document = window->Memo1->document();
    // The first call lays out every line that was never shown (hundreds of milliseconds at 1M
    // code units, the same for any walk); what is timed is a call on a text already laid out.
    QString result = window->docline(lookup::percentEncodeText);
    QString walked;
    std::vector<double> doclineTimes;
    std::vector<double> walkTimes;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        result = window->docline(lookup::percentEncodeText);
        benchmark::DoNotOptimize(result.constData());
        const auto t1 = Clock::now();
        walked = walkLaidOutLines(document);
        benchmark::DoNotOptimize(walked.constData());
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        doclineTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        walkTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    // The separators are counted on the lines as they are; the encoded result must be the walk's.
    const std::string fault = checkJoined(window->docline(), size);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    if (result != walked) {
        state.SkipWithError("docline differs from the laid-out lines");
        return;
    }
    state.counters["x_walk"] = median(doclineTimes) / median(walkTimes);
}

void BM_DoclineReference(benchmark::State &state, Shape shape, int size)
{
    prepare(shape, size);
    const QTextDocument *document = session->window->Memo1->document();
    QString result = walkLaidOutLines(document);
    for (auto _ : state) {
        result = walkLaidOutLines(document);
        benchmark::DoNotOptimize(result.constData());
    }
    if (result != session->window->docline(lookup::percentEncodeText))
        state.SkipWithError("the walk differs from docline");
}

// One look-up click, from the button to the finished address, the desktop replaced by a recorder.
void BM_BuildAddress(benchmark::State &state, const char16_t *button, const char16_t *handler, Shape shape,
                     int size)
{
    prepare(shape, size);
    TfrmMain *window = session->window.get();
    QString address;
    lookup::setOpener([&address](const QString &a) { address = a; });
    auto *control = window->findChild<QAbstractButton *>(QString::fromUtf16(button));
    const lookup::Action *action = lookup::findAction(handler);
    if (!control || !action) {
        lookup::setOpener({});
        state.SkipWithError("look-up button or action missing");
        return;
    }
    control->click(); // lays out the lines never shown, as in BM_Docline
    for (auto _ : state) {
        control->click();
        benchmark::DoNotOptimize(address.constData());
    }
    lookup::setOpener({});

    const QString start = lookup::serviceAddress(*action) + QString::fromUtf16(action->tail);
    if (!address.startsWith(start)) {
        state.SkipWithError("address does not start with the service and its tail");
        return;
    }
    // The address ends in the end of the text, encoded; both look-ups end in the same last word.
    const QString text = window->Memo1->toPlainText();
    qsizetype wordStart = text.size();
    while (wordStart > 0 && text.at(wordStart - 1).unicode() > 0x20)
        --wordStart;
    const QString lastWord = text.mid(wordStart);
    if (size > 0 && !address.endsWith(lookup::percentEncodeText(lastWord)))
        state.SkipWithError("address does not end in the text's last word");
    if (action->source == lookup::TextSource::WholeText && address.size() < start.size() + size)
        state.SkipWithError("whole-text address shorter than the text");
}

void registerAll()
{
    const int sizes[] = {0, 1000, 10000, 100000, 1000000};
    const Shape shapes[] = {Shape::Lines, Shape::Paragraph};
    const auto name = [](const char *benchmark, Shape shape, int size) {
        return std::string(benchmark) + "/" + shapeName(shape) + "/" + std::to_string(size);
    };
    for (Shape shape : shapes) {
        for (int size : sizes) {
            const auto perKeyBenchmark = [&](const char *title, void (*fn)(benchmark::State &, Shape, int)) {
                benchmark::RegisterBenchmark(name(title, shape, size).c_str(), fn, shape, size)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            };
            perKeyBenchmark("BM_AddLetter", BM_AddLetter);
            perKeyBenchmark("BM_TypedLetter", BM_TypedLetter);
            perKeyBenchmark("BM_TypedUnchanged", BM_TypedUnchanged);
            perKeyBenchmark("BM_Apostrophe", BM_Apostrophe);
            perKeyBenchmark("BM_QtInsertReference", BM_QtInsertReference);
            benchmark::RegisterBenchmark(name("BM_Docline", shape, size).c_str(), BM_Docline, shape, size)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(name("BM_DoclineReference", shape, size).c_str(),
                                         BM_DoclineReference, shape, size)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(name("BM_BuildAddress/translation", shape, size).c_str(),
                                         BM_BuildAddress, u"SpeedButton97", u"SpeedButton97Click", shape,
                                         size)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(name("BM_BuildAddress/wholetext", shape, size).c_str(),
                                         BM_BuildAddress, u"SpeedButton46", u"SpeedButton46Click", shape,
                                         size)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// Prints the usual table, then the ratios that matter: each per-key operation against Qt's own
// insert on the same text, docline against the plain walk, and the growth from 1k to 1M code
// units. Uses the median of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a log file stays readable.
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.function_name;
            if (median || !m_fromMedian.count(name)) {
                m_time[name] = run.GetAdjustedRealTime();
                m_fromMedian[name] = median;
                for (const char *counter : {"x_qt", "x_walk"}) {
                    const auto it = run.counters.find(counter);
                    if (it != run.counters.end())
                        m_ratio[name] = it->second.value;
                }
                const auto bare = run.counters.find("x_bare");
                if (bare != run.counters.end())
                    m_bareRatio[name] = bare->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto time = [this](const std::string &name) {
            const auto it = m_time.find(name);
            return it == m_time.end() ? -1.0 : it->second;
        };
        const auto ratioOf = [this](const std::string &name) {
            const auto it = m_ratio.find(name);
            return it == m_ratio.end() ? -1.0 : it->second;
        };
        const auto bareRatioOf = [this](const std::string &name) {
            const auto it = m_bareRatio.find(name);
            return it == m_bareRatio.end() ? -1.0 : it->second;
        };
        const auto show = [](double value) {
            char text[32];
            if (value < 0)
                std::snprintf(text, sizeof text, "%9s", "-");
            else
                std::snprintf(text, sizeof text, "%8.2fx", value);
            return std::string(text);
        };
        const char *perKey[] = {"BM_AddLetter", "BM_TypedLetter", "BM_Apostrophe", "BM_TypedUnchanged"};
        const int sizes[] = {0, 1000, 10000, 100000, 1000000};
        std::printf("\nRatios, each measured side by side in the same iterations (medians):\n"
                    "per-key operation / Qt's insert plus repaint (goal <= 1.2x),\n"
                    "docline as the translation look-up runs it / the plain walk of the laid-out\n"
                    "lines, each encoded (goal <= 1.2x).\n"
                    "Unchgd: a typed key the filter lets through, for comparison with Typed.\n"
                    "Typ/bare: the typed letter / the same key event sent to a bare QPlainTextEdit.\n");
        for (const char *shape : {"lines", "paragraph"}) {
            std::printf("\n%-10s %9s %9s %9s %9s %9s %9s %12s\n", shape, "AddLetter", "Typed", "Apostr.",
                        "Unchgd", "Typ/bare", "docline", "Qt ins. us");
            for (int size : sizes) {
                const std::string suffix = std::string("/") + shape + "/" + std::to_string(size);
                std::printf("%-10d", size);
                for (const char *op : perKey)
                    std::printf(" %s", show(ratioOf(op + suffix)).c_str());
                std::printf(" %s", show(bareRatioOf("BM_TypedLetter" + suffix)).c_str());
                std::printf(" %s", show(ratioOf("BM_Docline" + suffix)).c_str());
                std::printf(" %12.1f\n", time("BM_QtInsertReference" + suffix));
            }
        }
        std::printf("\nGrowth with line breaks, 1M / 1k code units (goal <= 2x):\n");
        for (const char *op : {"BM_AddLetter", "BM_TypedLetter", "BM_Apostrophe", "BM_QtInsertReference"}) {
            const double small = time(std::string(op) + "/lines/1000");
            const double large = time(std::string(op) + "/lines/1000000");
            std::printf("  %-22s %s\n", op, show(small > 0 && large >= 0 ? large / small : -1).c_str());
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_time;
    std::map<std::string, double> m_ratio; // x_qt or x_walk
    std::map<std::string, double> m_bareRatio;
    std::map<std::string, bool> m_fromMedian;
};

} // namespace

int main(int argc, char **argv)
{
    // The real window with its real fonts and geometry, drawn into memory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);

    Session s;
    session = &s;
    s.window = std::make_unique<TfrmMain>();
    s.window->show();
    s.window->activateWindow();
    s.window->Memo1->setFocus();
    s.window->Memo1->viewport()->installEventFilter(&s.counter);

    const Memo *memo = s.window->Memo1;
    s.bare = std::make_unique<QPlainTextEdit>();
    s.bare->setFont(memo->font());
    s.bare->setLayoutDirection(memo->layoutDirection());
    s.bare->document()->setDefaultTextOption(memo->document()->defaultTextOption());
    s.bare->setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
    s.bare->resize(memo->size());
    s.bare->show();
    s.bare->viewport()->installEventFilter(&s.bareCounter);
    settle();

    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    s.bare.reset();
    s.window.reset();
    return 0;
}
