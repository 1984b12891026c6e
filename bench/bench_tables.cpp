// The word tables' cost: the resident memory that the dictionary, the table of word counts and the
// table of word pairs add, each after the other, against the process without them; and how long
// each table takes to read, the committed ones and files made to hurt (100 MB of lines, of zeros,
// one line of 100 MB), which are written to a temporary folder and removed.
//
// Usage: bench_tables [<repetitions>]   (reads, each figure the median; 5 by default)

#include "resident.h"
#include "words/dictionary.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace words;

namespace {

double medianMs(int repetitions, const std::function<qsizetype()> &read, qsizetype *size)
{
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        *size = read();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A file of `size` bytes: `fill` again and again, or zeros (sparse) when it is empty.
bool makeFile(const QString &path, const QByteArray &fill, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (fill.isEmpty())
        return file.resize(size);
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += fill;
    while (file.size() < size) {
        if (file.write(chunk) != chunk.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int repetitions = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);

    const double before = residentMiB();
    QElapsedTimer timer;
    timer.start();
    const Dictionary dictionary(dictionaryFolder());
    const double dictionaryMs = double(timer.nsecsElapsed()) / 1e6;
    const double withDictionary = residentMiB();
    const Frequencies frequencies(frequenciesFile());
    const double withFrequencies = residentMiB();
    const Pairs pairs(pairsFile());
    const double withAll = residentMiB();
    if (!dictionary.isAvailable() || frequencies.isEmpty() || pairs.isEmpty()) {
        std::printf("No dictionary in %s, or no tables at %s and %s.\n", qPrintable(dictionaryFolder()),
                    qPrintable(frequenciesFile()), qPrintable(pairsFile()));
        return 1;
    }
    std::printf("%-52s %+7.1f MiB\n", "resident memory with the dictionary", withDictionary - before);
    std::printf("%-52s %+7.1f MiB (%lld words)\n", "  and the table of word counts",
                withFrequencies - withDictionary, qlonglong(frequencies.size()));
    std::printf("%-52s %+7.1f MiB (%lld pairs)\n", "  and the table of word pairs", withAll - withFrequencies,
                qlonglong(pairs.size()));
    std::printf("%-52s %+7.1f MiB (aim <= +30 MiB)\n", "  all three", withAll - before);

    QTemporaryDir dir;
    struct File
    {
        const char *what;
        QByteArray words; // the fill as a table of word counts
        QByteArray pairs; // and as a table of pairs
    };
    const QByteArray good = QStringLiteral("سلام\t5\n").toUtf8(),
                     goodPair = QStringLiteral("سلام\tكتاب\t5\n").toUtf8(),
                     broken("\t\t9\n\xff\xfe\t\n#\t3\n");
    const File hostile[] = {
        {"100 MB of one good line again and again", good, goodPair},
        {"100 MB of broken lines", broken, broken},
        {"100 MB of zeros", QByteArray(), QByteArray()},
        {"one line of 100 MB", QByteArray("x"), QByteArray("x")},
    };
    std::printf("reading, the median of %d (the dictionary took %.0f ms, once):\n", repetitions,
                dictionaryMs);
    qsizetype size = 0;
    double ms = medianMs(
        repetitions, [] { return Frequencies(frequenciesFile()).size(); }, &size);
    std::printf("  %-50s %8.1f ms (%lld words)\n", "the table of word counts", ms, qlonglong(size));
    ms = medianMs(
        repetitions, [] { return Pairs(pairsFile()).size(); }, &size);
    std::printf("  %-50s %8.1f ms (%lld pairs)\n", "the table of word pairs", ms, qlonglong(size));
    const QString path = dir.filePath(QStringLiteral("hostile.tsv"));
    const auto measure = [&](const char *what, const char *as, const QByteArray &fill, auto read) {
        QFile::remove(path);
        if (!makeFile(path, fill, qint64(100) << 20)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return false;
        }
        qsizetype entries = 0;
        const double median = medianMs(repetitions, read, &entries);
        std::printf("  %-50s %8.1f ms (%lld)\n", (QByteArray(what) + ", " + as).constData(), median,
                    qlonglong(entries));
        return true;
    };
    for (const File &file : hostile) {
        if (!measure(file.what, "word counts", file.words, [&] { return Frequencies(path).size(); })
            || !measure(file.what, "word pairs", file.pairs, [&] { return Pairs(path).size(); }))
            return 1;
    }
    QFile::remove(path);
    return 0;
}
