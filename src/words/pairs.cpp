#include "words/pairs.h"

#include "words/candidates.h"
#include "words/frequencies.h"
#include "words/tablelines.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace words {

namespace {

using tablelines::countOf;
using tablelines::wordFits;

constexpr auto FileName = "ar-pairs.tsv";

std::uint32_t saturatedSum(std::uint32_t a, std::uint32_t b)
{
    return std::uint32_t(
        std::min<std::uint64_t>(std::uint64_t(a) + b, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

QString pairsFile()
{
    return detail::dataFile("KALIMORA_PAIRS", FileName);
}

Pairs::Pairs(const QString &path)
{
    detail::readBounded(path, MostBytes, [this](QByteArrayView bytes, bool whole) { read(bytes, whole); });
}

Pairs Pairs::fromText(QByteArrayView text, bool whole)
{
    Pairs table;
    table.read(text.first(std::min(text.size(), qsizetype(MostBytes))), whole && text.size() <= MostBytes);
    return table;
}

void Pairs::read(QByteArrayView bytes, bool whole)
{
    // The lines first, as views into the bytes; then each word once, in order. Few and large
    // temporaries: a hash of small strings would leave megabytes of freed heap resident.
    struct Line
    {
        QByteArrayView before;
        QByteArrayView word; // empty: the line gives `before`'s total
        std::uint32_t count;
    };
    std::vector<Line> lines;
    lines.reserve(std::min<qsizetype>(bytes.count('\n') + 1, MostPairs));
    const auto fits = [](QByteArrayView utf8) { return wordFits(QString::fromUtf8(utf8)); };
    tablelines::forEachLine(
        bytes, whole, [&lines] { return qsizetype(lines.size()) < MostPairs; },
        [&](QByteArrayView line) {
            const qsizetype first = line.indexOf('\t');
            if (first <= 0)
                return;
            const qsizetype second = line.indexOf('\t', first + 1);
            if (second < 0)
                return;
            const std::uint32_t count = countOf(line.sliced(second + 1));
            const QByteArrayView before = line.first(first);
            const QByteArrayView word = line.sliced(first + 1, second - first - 1);
            if (count == 0 || !fits(before) || (!word.isEmpty() && !fits(word)))
                return;
            lines.push_back({before, word, count});
        });

    // Each word once, in order: every place a word stands, sorted by the word. Arabic letters are
    // all in the BMP, so their UTF-8 sorts as their UTF-16 does.
    struct Place
    {
        QByteArrayView word;
        std::uint32_t slot; // 2 * line, + 1 for the line's word
    };
    std::vector<Place> places;
    places.reserve(2 * lines.size());
    qsizetype pairs = 0;
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        places.push_back({lines[i].before, 2 * i});
        if (!lines[i].word.isEmpty()) {
            places.push_back({lines[i].word, 2 * i + 1});
            ++pairs;
        }
    }
    std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.word < b.word; });
    std::vector<std::uint32_t> numbers(2 * lines.size(), 0);
    qsizetype letters = 0, distinct = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i == 0 || places[i].word != places[i - 1].word) {
            letters += places[i].word.size() / 2; // two bytes a letter in UTF-8
            ++distinct;
        }
    }
    m_letters.reserve(letters);
    m_words.reserve(distinct);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i == 0 || places[i].word != places[i - 1].word) {
            const QString word = QString::fromUtf8(places[i].word);
            m_words.push_back({std::uint32_t(m_letters.size()), 0, std::uint8_t(word.size())});
            m_letters.append(word);
        }
        numbers[places[i].slot] = std::uint32_t(m_words.size() - 1);
    }
    places = {};

    m_pairs.reserve(pairs);
    std::vector<std::uint32_t> given(m_words.size(), 0); // the totals the table gives
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        const std::uint32_t before = numbers[2 * i];
        if (lines[i].word.isEmpty())
            given[before] = saturatedSum(given[before], lines[i].count);
        else
            m_pairs.push_back({before, numbers[2 * i + 1], lines[i].count});
    }
    std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair &a, const Pair &b) {
        return a.before != b.before ? a.before < b.before : a.word < b.word;
    });
    // A pair twice (a damaged or hand-edited file) counts once, with both counts.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const Pair pair = m_pairs[i];
        if (kept > 0 && m_pairs[kept - 1].before == pair.before && m_pairs[kept - 1].word == pair.word)
            m_pairs[kept - 1].count = saturatedSum(m_pairs[kept - 1].count, pair.count);
        else
            m_pairs[kept++] = pair;
        m_words[pair.before].total = saturatedSum(m_words[pair.before].total, pair.count);
    }
    m_pairs.resize(kept);
    // The table's total counts the pairs it left out too; a damaged one is never less than the
    // pairs it has.
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i].total = std::max(m_words[i].total, given[i]);
}

QStringView Pairs::wordOf(const Word &word) const
{
    return QStringView(m_letters).sliced(word.offset, word.length);
}

qsizetype Pairs::find(QStringView word) const
{
    const auto found =
        std::lower_bound(m_words.begin(), m_words.end(), word,
                         [this](const Word &entry, QStringView w) { return wordOf(entry) < w; });
    return found != m_words.end() && wordOf(*found) == word ? qsizetype(found - m_words.begin()) : -1;
}

std::uint32_t Pairs::count(QStringView before, QStringView word) const
{
    const qsizetype b = find(before);
    const qsizetype w = b < 0 ? -1 : find(word);
    if (w < 0)
        return 0;
    const Pair key{std::uint32_t(b), std::uint32_t(w), 0};
    const auto found =
        std::lower_bound(m_pairs.begin(), m_pairs.end(), key, [](const Pair &a, const Pair &k) {
            return a.before != k.before ? a.before < k.before : a.word < k.word;
        });
    return found != m_pairs.end() && found->before == key.before && found->word == key.word ? found->count
                                                                                            : 0;
}

std::uint32_t Pairs::total(QStringView before) const
{
    const qsizetype b = find(before);
    return b < 0 ? 0 : m_words[b].total;
}

} // namespace words
