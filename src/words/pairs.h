#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace words {

// The table of neighbouring words: $KALIMORA_PAIRS when set and not empty, otherwise found where
// frequenciesFile() finds the word counts.
QString pairsFile();

// How often one word followed another in running texts, read from "before<TAB>word<TAB>count"
// lines, and "before<TAB><TAB>count" lines for how many pairs `before` began in all (see
// res/words/README.md). Each word is kept once, the pairs as three numbers. Read once, then never
// changed, so any thread may ask.
class Pairs
{
public:
    // An empty table: every pair counts 0.
    Pairs() = default;
    // Reads the table; a missing, empty or damaged file gives what could be read of it, and bad
    // lines are skipped. Only the first MostBytes of a file are read, however large it is.
    explicit Pairs(const QString &path);
    // The same from the file's content; `whole` says that nothing was cut off its end.
    static Pairs fromText(QByteArrayView text, bool whole = true);

    // The committed table has some 61,000 pairs and 9,300 totals in 1.3 MB.
    static constexpr qint64 MostBytes = 8 << 20;
    static constexpr qsizetype MostPairs = 300000; // lines of pairs and of totals together

    bool isEmpty() const { return m_pairs.empty(); }
    qsizetype size() const { return qsizetype(m_pairs.size()); }
    // How often `word` followed `before` in the running texts; 0 when never counted. Both
    // without marks.
    std::uint32_t count(QStringView before, QStringView word) const;
    // How often `before` was counted as the first of a pair (for normalising): the table's total
    // for it, pairs left out of the table included, or else the sum of its pairs; at most
    // UINT32_MAX.
    std::uint32_t total(QStringView before) const;

private:
    void read(QByteArrayView bytes, bool whole);

    struct Word
    {
        std::uint32_t offset; // into m_letters
        std::uint32_t total;  // of the pairs it begins
        std::uint8_t length;
    };
    struct Pair
    {
        std::uint32_t before; // into m_words
        std::uint32_t word;
        std::uint32_t count;
    };
    QStringView wordOf(const Word &word) const;
    // The word's place in m_words, or -1.
    qsizetype find(QStringView word) const;

    QString m_letters;         // every word once, one after another
    std::vector<Word> m_words; // sorted by word
    std::vector<Pair> m_pairs; // sorted by (before, word)
};

} // namespace words
