// Makes the program's table of Arabic word counts from a raw FrequencyWords list ("word count"
// lines, most frequent first): the words that the Arabic dictionary accepts, harakat stripped,
// equal forms summed, offensive words left out. See res/words/README.md for the source.
//
// Usage: make_frequencies <raw list> [<dictionary folder>]
// Writes the table to standard output; exit status 1 when the list or the dictionary cannot be
// read.

#include "words/candidates.h"
#include "words/dictionary.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Subtitles are full of oaths, insults and slurs translated from films: counted as they stand,
// they would push such words up as proposals for innocent spellings. They get no count: where
// their letters are the best match they are still proposed, as Hunspell alone would propose
// them, but never for their frequency, and never put in by Space on its own. Words with an
// everyday sense beside the vulgar one (rear, rod, curse) keep their count. Harakat stripped.
// clang-format off
const char16_t *const Offensive[] = {
    u"اللعنة", u"اللعنه", u"اللعين", u"اللعينة", u"اللعينه", u"لعين", u"لعينة", u"لعينه", u"الملعون",
    u"ملعون", u"ملعونة", u"الملاعين", u"ملاعين", u"تبا", u"سحقا",
    u"عاهرة", u"العاهرة", u"عاهره", u"العاهره", u"عاهر", u"العاهر", u"عاهرات", u"العاهرات",
    u"مومس", u"داعر", u"الداعر",
    u"وغد", u"الوغد", u"أوغاد", u"الأوغاد", u"حقير", u"الحقير", u"حقيرة", u"الحقيرة", u"سافل", u"السافل",
    u"سافلة", u"حثالة", u"الحثالة", u"نذل", u"النذل",
    u"زنجي", u"الزنجي", u"زنوج", u"الزنوج", u"مؤخرتك", u"مؤخرتي", u"قضيبك", u"قضيبي",
};
// clang-format on

struct Entry
{
    QString word;
    quint64 count = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_frequencies <raw list> [<dictionary folder>]\n");
        return 2;
    }
    QFile raw(QString::fromLocal8Bit(argv[1]));
    if (!raw.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_frequencies: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = raw.readAll();
    const QString folder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : words::dictionaryFolder();
    const words::Dictionary dictionary(folder);
    if (!dictionary.isAvailable()) {
        std::fprintf(stderr, "make_frequencies: no Arabic dictionary in %s\n", qPrintable(folder));
        return 1;
    }

    QSet<QString> offensive;
    for (const char16_t *word : Offensive)
        offensive.insert(QString::fromUtf16(word));

    QHash<QString, quint64> counts;
    qsizetype lines = 0, refused = 0, malformed = 0;
    for (const QByteArray &whole : bytes.split('\n')) {
        const QByteArrayView line = QByteArrayView(whole).trimmed();
        if (line.isEmpty())
            continue;
        ++lines;
        const qsizetype space = line.lastIndexOf(' ');
        bool ok = false;
        const quint64 count = space > 0 ? line.sliced(space + 1).toULongLong(&ok) : 0;
        const QString word = words::withoutMarks(QString::fromUtf8(line.first(qMax(space, 0))));
        if (!ok || count == 0 || word.isEmpty()) {
            ++malformed;
            continue;
        }
        // The program asks only about runs of Arabic letters, and a dictionary may accept a Latin
        // word or a digit.
        const bool arabic =
            std::all_of(word.begin(), word.end(), [](QChar c) { return words::isArabicLetter(c); });
        if (!arabic || word.size() > words::LongestWord || !dictionary.accepts(word)) {
            ++refused;
            continue;
        }
        counts[word] += count;
    }

    std::vector<Entry> table;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!offensive.contains(it.key()))
            table.push_back({it.key(), it.value()});
    }
    std::sort(table.begin(), table.end(), [](const Entry &a, const Entry &b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    });

    const QByteArray sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    QByteArray out;
    out += "# Arabic word counts: how often each word occurs in film and television subtitles.\n"
           "# Derived from FrequencyWords by Hermit Dave (OpenSubtitles word counts), licensed\n"
           "# CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/); this table is\n"
           "# shared under the same licence. Made by tools/make_frequencies: only the words\n"
           "# that the Arabic Hunspell dictionary accepts, harakat stripped, equal forms summed,\n"
           "# offensive words left out. Source list SHA-256: "
           + sha256
           + "\n"
             "# Format: one word a line, UTF-8, the word, a tab, its count; most frequent first.\n";
    for (const Entry &entry : table)
        out += entry.word.toUtf8() + '\t' + QByteArray::number(entry.count) + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fprintf(stderr, "make_frequencies: %lld lines, %lld malformed, %lld not accepted, %zu words kept\n",
                 qlonglong(lines), qlonglong(malformed), qlonglong(refused), table.size());
    return 0;
}
