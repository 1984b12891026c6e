#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace words {

// The table of how often Arabic uses each word: $KALIMORA_FREQUENCIES when set and not empty,
// otherwise the file installed with the program (share/kalimora beside bin on Linux, beside the
// program on Windows), otherwise the one in the configured installation's share/kalimora (for a
// program that is not ours loading this library), otherwise the build tree's copy for tests and
// benchmarks.
QString frequenciesFile();

namespace detail {
// The data file `name` found as frequenciesFile() says, $`variable` first.
QString dataFile(const char *variable, const char *name);
// Hands `read` the first `mostBytes` of the file and whether that is all of it; false when the
// file cannot be opened.
bool readBounded(const QString &path, qint64 mostBytes,
                 const std::function<void(QByteArrayView, bool)> &read);
} // namespace detail

// Word counts read from a table of "word<TAB>count" lines (see res/words/README.md), kept
// compactly: about 40,000 words take well under a megabyte. Read once, then never changed, so
// any thread may ask.
class Frequencies
{
public:
    // An empty table: every word counts 0.
    Frequencies() = default;
    // Reads the table; a missing, empty or damaged file gives what could be read of it, and bad
    // lines are skipped. Only the first MostBytes of a file are read, however large it is.
    explicit Frequencies(const QString &path);
    // The same from the file's content; `whole` says that nothing was cut off its end.
    static Frequencies fromText(QByteArrayView text, bool whole = true);

    static constexpr qint64 MostBytes = 8 << 20;
    static constexpr qsizetype MostWords = 200000;

    bool isEmpty() const { return m_entries.empty(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // How often the word was counted, 0 when the table does not have it. `word` without marks.
    std::uint32_t count(QStringView word) const;
    bool contains(QStringView word) const { return count(word) > 0; }
    // How often the word is used, its definite form ("ال" and the word) included: the subtitles
    // write many nouns mostly with the article (الدنيا 1488 times, دنيا not among the 50,000),
    // so the bare form's own count would rank the noun far below its real use. What ranking
    // weighs; at most UINT32_MAX.
    std::uint32_t uses(QStringView word) const;

private:
    void read(QByteArrayView bytes, bool whole);

    struct Entry
    {
        std::uint32_t offset; // into m_letters
        std::uint32_t count;
        std::uint8_t length;
    };
    QStringView wordOf(const Entry &entry) const;

    QString m_letters;            // every word, one after another
    std::vector<Entry> m_entries; // sorted by word
};

} // namespace words
