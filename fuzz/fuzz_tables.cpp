// Feeds fuzzer-chosen bytes to the readers of the word tables, as the content of a table of word
// counts and of a table of word pairs, and asks both about the words of the input. Checks that the
// readers keep their bounds (bytes, words, pairs), that no count wraps, that a pair never counts
// more than its first word's total, that a table made again from the same bytes is the same, and
// that a cut-off end (`whole` false) reads no more than the whole.
//
// Input: byte 0 = flags (bit 0: the bytes are all of the file); then the table's bytes to the end.

#include "fuzz_support.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool whole = data[0] & 1;
    const QByteArrayView text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const words::Frequencies counts = words::Frequencies::fromText(text, whole);
    const words::Pairs pairs = words::Pairs::fromText(text, whole);
    fuzz::require(counts.size() <= words::Frequencies::MostWords, "more words than the bound");
    fuzz::require(pairs.size() <= words::Pairs::MostPairs, "more pairs than the bound");
    fuzz::require(counts.isEmpty() == (counts.size() == 0), "the word table's isEmpty");
    fuzz::require(pairs.isEmpty() == (pairs.size() == 0), "the pair table's isEmpty");

    // The same bytes make the same tables; a cut end never adds anything.
    fuzz::require(words::Frequencies::fromText(text, whole).size() == counts.size(),
                  "word table not the same twice");
    fuzz::require(words::Pairs::fromText(text, whole).size() == pairs.size(),
                  "pair table not the same twice");
    fuzz::require(words::Frequencies::fromText(text, false).size()
                      <= words::Frequencies::fromText(text, true).size(),
                  "a cut end read more words");
    fuzz::require(words::Pairs::fromText(text, false).size() <= words::Pairs::fromText(text, true).size(),
                  "a cut end read more pairs");

    // The fields of the input, asked about as words and as pairs of neighbours.
    QList<QString> fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size() && fields.size() < 64; ++i) {
        if (i == text.size() || text[i] == '\t' || text[i] == '\n') {
            fields.append(QString::fromUtf8(text.sliced(start, i - start)));
            start = i + 1;
        }
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString &word = fields[i];
        const std::uint32_t uses = counts.uses(word);
        fuzz::require(uses >= counts.count(word), "uses below the count");
        fuzz::require(counts.contains(word) == (counts.count(word) > 0), "contains and count disagree");
        const QString &next = i + 1 < fields.size() ? fields[i + 1] : word;
        fuzz::require(pairs.count(word, next) <= pairs.total(word), "a pair above its first word's total");
    }
    return 0;
}
