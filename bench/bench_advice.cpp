// The words engine's own figures, each one number over many words rather than a loop of one
// operation:
// - resident memory with the dictionary, the table of word counts and the table of pairs, against
//   without them;
// - list latency: from a key to the advice for the word it leaves, each spelling of the word list
//   typed key by key through the filter, the advice asked on the worker as the list asks for it;
// - the same on running text (the NArabizi dev part), each word asked after the words before it;
// - the menu while Hunspell's own proposals are being worked out on the worker: the advice at
//   once, against the older way in that waits for the dictionary;
// - how often running text would get proposals it did not ask for: the table's words, weighted
//   by their counts, whose advice proposes something although the dictionary accepts them.
//
// Usage: bench_advice [--no-disturbance]

#include "compose/transliteration.h"
#include "resident.h"
#include "spellerprobe.h"
#include "wordlist.h"
#include "words/advice.h"
#include "words/candidates.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"
#include "words/speller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace words;

namespace {

double percentile(std::vector<double> ms, double p)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, size_t(p * double(ms.size())))];
}

void printSpread(const char *what, const std::vector<double> &ms)
{
    std::printf("%-58s p50 %7.2f ms  p99 %7.2f ms  worst %7.2f ms  (%zu)\n", what, percentile(ms, 0.5),
                percentile(ms, 0.99), percentile(ms, 1.0), ms.size());
}

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// Waits for the advice on `word`, however many others come first.
bool waitForAdvice(QSignalSpy &ready, const QString &word)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        for (const QList<QVariant> &arguments : std::as_const(ready)) {
            if (arguments.at(0).value<Advice>().word == word)
                return true;
        }
        ready.wait(100);
    }
    return false;
}

// Each spelling typed key by key; after each key that leaves a judged word of two letters or
// more at the end, the advice for it is asked for and waited for before the next key.
void listLatency(const std::shared_ptr<const Dictionary> &dictionary,
                 const std::shared_ptr<const Frequencies> &frequencies,
                 const std::shared_ptr<const Pairs> &pairs)
{
    Speller speller;
    speller.load(dictionary, frequencies, pairs);
    QSignalSpy ready(&speller, &Speller::adviceReady);
    std::vector<double> all, workedOut;
    QSet<QString> asked;
    for (const Spelling &spelling : readWordList(QStringLiteral(WORDLIST))) {
        QString text;
        for (QChar key : spelling.latin) {
            const char16_t last = text.isEmpty() ? 0 : text.back().unicode();
            const compose::KeyDecision decision =
                compose::filterKey(key.unicode(), true, text.isEmpty(), last);
            if (decision.action == compose::KeyDecision::Insert)
                text.append(QChar(decision.key));
            else if (decision.action == compose::KeyDecision::ReplaceLast)
                text = text.chopped(1) + decision.text;
            const std::optional<WordSpan> span = wordAt(text, text.size());
            if (!span || !span->judged || span->length < 2)
                continue;
            const QString word = withoutMarks(QStringView(text).sliced(span->start, span->length));
            ready.clear();
            QElapsedTimer timer;
            timer.start();
            speller.requestAdvice(word);
            if (!waitForAdvice(ready, word)) {
                std::printf("no advice for %s\n", qPrintable(word));
                continue;
            }
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            all.push_back(ms);
            if (!asked.contains(word))
                workedOut.push_back(ms);
            asked.insert(word);
        }
    }
    printSpread("list: key to advice, every key", all);
    printSpread("list: key to advice, words not asked before", workedOut);
}

// Running text, each word typed key by key after the words before it, as the list asks: the
// Latin words of Arabic language of the NArabizi dev part ($KALIMORA_NARABIZI names another).
void runningTextLatency(const std::shared_ptr<const Dictionary> &dictionary,
                        const std::shared_ptr<const Frequencies> &frequencies,
                        const std::shared_ptr<const Pairs> &pairs)
{
    QFile file(qEnvironmentVariable("KALIMORA_NARABIZI", QStringLiteral(NARABIZI_DEV)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::printf("%-58s no file %s\n", "running text:", qPrintable(file.fileName()));
        return;
    }
    Speller speller;
    speller.load(dictionary, frequencies, pairs);
    QSignalSpy ready(&speller, &Speller::adviceReady);
    std::vector<double> all;
    QString before;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            before.clear();
            continue;
        }
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 4 || fields[0].contains(u'-')
            || !fields.back().contains(QStringLiteral("lang=ar")))
            continue;
        QString typed;
        for (QChar key : fields[1]) {
            const char16_t last = typed.isEmpty() ? 0 : typed.back().unicode();
            const compose::KeyDecision decision =
                compose::filterKey(key.unicode(), true, typed.isEmpty(), last);
            if (decision.action == compose::KeyDecision::Insert)
                typed.append(QChar(decision.key));
            else if (decision.action == compose::KeyDecision::ReplaceLast)
                typed = typed.chopped(1) + decision.text;
            const std::optional<WordSpan> span = wordAt(typed, typed.size());
            if (!span || !span->judged || span->length < 2)
                continue;
            const QString word = withoutMarks(QStringView(typed).sliced(span->start, span->length));
            ready.clear();
            QElapsedTimer timer;
            timer.start();
            speller.requestAdvice(word, before);
            if (waitForAdvice(ready, word))
                all.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        before += u' ' + withoutMarks(fields[3]);
    }
    printSpread("running text: key to advice, with the words before", all);
}

// Hunspell's own proposals hold the dictionary for hundreds of milliseconds; the menu opens on
// another word meanwhile.
void menuWhileHunspellWorks(const std::shared_ptr<const Dictionary> &dictionary,
                            const std::shared_ptr<const Frequencies> &frequencies)
{
    std::vector<double> now, older;
    int answered = 0;
    const QList<Spelling> list = readWordList(QStringLiteral(WORDLIST));
    for (int i = 0; i + 2 < list.size() && now.size() < 40; i += 25) {
        Speller speller;
        speller.load(dictionary, frequencies);
        const QString slow = withoutMarks(typedThroughFilter(list[i].latin));
        const QString menu = withoutMarks(typedThroughFilter(list[i + 1].latin));
        const QString otherMenu = withoutMarks(typedThroughFilter(list[i + 2].latin));
        SpellerProbe::prepare(speller, slow);
        // Until the worker holds the dictionary.
        QElapsedTimer waited;
        waited.start();
        while (dictionary->tryAccepts(slow).has_value() && !SpellerProbe::isPrepared(speller, slow)
               && waited.elapsed() < 5000)
            QThread::usleep(100);
        if (SpellerProbe::isPrepared(speller, slow))
            continue; // Hunspell was done before the menu could open
        QElapsedTimer timer;
        timer.start();
        answered += speller.adviceNow(menu).has_value();
        now.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        // The older way in asked the dictionary itself, and so waited for it.
        [[maybe_unused]] const Advice asked =
            rank(otherMenu,
                 Lexicon{[&dictionary](QStringView candidate) { return dictionary->accepts(candidate); },
                         frequencies.get(),
                         {}});
        older.push_back(double(timer.nsecsElapsed()) / 1e6);
        waited.restart();
        while (!SpellerProbe::isPrepared(speller, slow) && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    printSpread("menu during Hunspell's own: adviceNow()", now);
    std::printf("%-58s %d of %zu\n", "  of which answered at once (the rest follow)", answered, now.size());
    printSpread("menu during Hunspell's own: asking the dictionary (the older way)", older);
}

void disturbance(const Dictionary &dictionary, const Frequencies &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const Accepts accepts = [&dictionary](QStringView word) { return dictionary.accepts(word); };
    double total = 0, disturbed = 0;
    int forms = 0, words = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        const QString word = QString::fromUtf8(fields.value(0));
        const double count = fields.value(1).toDouble();
        const Advice ranking = rank(word, Lexicon{accepts, &table, {}});
        ++words;
        total += count;
        if (ranking.known && !ranking.ours.isEmpty()) {
            disturbed += count;
            ++forms;
        }
    }
    std::printf("%-58s %.3f%% of running words (%d of %d forms, %.0f s)\n",
                "accepted words that get proposals anyway", total > 0 ? 100.0 * disturbed / total : 0.0,
                forms, words, double(timer.elapsed()) / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qRegisterMetaType<Advice>();
    std::printf("load average %.1f at the start\n", loadAverage());

    const double before = residentMiB();
    auto dictionary = std::make_shared<const Dictionary>(dictionaryFolder());
    const double withDictionary = residentMiB();
    auto frequencies = std::make_shared<const Frequencies>(frequenciesFile());
    const double withBoth = residentMiB();
    auto pairs = std::make_shared<const Pairs>(pairsFile());
    const double withAll = residentMiB();
    if (!dictionary->isAvailable() || frequencies->isEmpty()) {
        std::printf("No dictionary in %s or no word counts in %s.\n", qPrintable(dictionaryFolder()),
                    qPrintable(frequenciesFile()));
        return 1;
    }
    std::printf("%-58s %+7.1f MiB\n", "resident memory with the dictionary", withDictionary - before);
    std::printf("%-58s %+7.1f MiB (%lld words)\n", "  and the table of word counts",
                withBoth - withDictionary, qlonglong(frequencies->size()));
    std::printf("%-58s %+7.1f MiB (%lld pairs)\n", "  and the table of pairs", withAll - withBoth,
                qlonglong(pairs->size()));
    std::printf("%-58s %+7.1f MiB (goal <= +30 MiB)\n", "  all", withAll - before);

    listLatency(dictionary, frequencies, pairs);
    runningTextLatency(dictionary, frequencies, pairs);
    menuWhileHunspellWorks(dictionary, frequencies);
    if (!app.arguments().contains(QStringLiteral("--no-disturbance")))
        disturbance(*dictionary, *frequencies, frequenciesFile());
    std::printf("load average %.1f at the end\n", loadAverage());
    return 0;
}
