#include "words/pairs.h"

#include "words/candidates.h"
#include "words/frequencies.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>

namespace words {

namespace {

constexpr auto FileName = "ar-pairs.tsv";

// A count is a run of decimal digits; more than UINT32_MAX is read as UINT32_MAX, so that a
// hostile file cannot overflow anything.
std::uint32_t countOf(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 40)
        return 0;
    std::uint64_t count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        count = std::min<std::uint64_t>(count * 10 + std::uint64_t(c - '0'),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return std::uint32_t(count);
}

std::uint32_t saturatedSum(std::uint32_t a, std::uint32_t b)
{
    return std::uint32_t(
        std::min<std::uint64_t>(std::uint64_t(a) + b, std::numeric_limits<std::uint32_t>::max()));
}

// Words as the program asks about them: Arabic letters only, marks stripped.
bool wordFits(QStringView word)
{
    if (word.isEmpty() || word.size() > LongestWord)
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return isArabicLetter(c) && !isMark(c); });
}

} // namespace

QString pairsFile()
{
    return detail::dataFile("KALIMORA_PAIRS", FileName);
}

Pairs::Pairs(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(MostBytes);
    // A file cut at the bound ends in the middle of a line, which is not read.
    read(bytes, file.atEnd());
}

Pairs Pairs::fromText(QByteArrayView text, bool whole)
{
    Pairs table;
    table.read(text.first(std::min(text.size(), qsizetype(MostBytes))), whole && text.size() <= MostBytes);
    return table;
}

void Pairs::read(QByteArrayView bytes, bool whole)
{
    // Words get a number in the order they come, and their place in the sorted list afterwards.
    QHash<QString, std::uint32_t> numbers;
    std::vector<QString> seen;
    const auto numberOf = [&](const QString &word) {
        const auto found = numbers.constFind(word);
        if (found != numbers.constEnd())
            return *found;
        const auto number = std::uint32_t(seen.size());
        numbers.insert(word, number);
        seen.push_back(word);
        return number;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> totals; // word number, total
    qsizetype start = 0;
    while (start < bytes.size() && qsizetype(m_pairs.size() + totals.size()) < MostPairs) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            if (!whole)
                break;
            end = bytes.size();
        }
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype first = line.indexOf('\t');
        if (first <= 0)
            continue;
        const qsizetype second = line.indexOf('\t', first + 1);
        if (second < 0)
            continue;
        const std::uint32_t count = countOf(line.sliced(second + 1));
        if (count == 0)
            continue;
        const QString before = QString::fromUtf8(line.first(first));
        if (!wordFits(before))
            continue;
        if (second == first + 1) { // no word: how many pairs `before` began
            totals.emplace_back(numberOf(before), count);
            continue;
        }
        const QString word = QString::fromUtf8(line.sliced(first + 1, second - first - 1));
        if (!wordFits(word))
            continue;
        const std::uint32_t b = numberOf(before);
        m_pairs.push_back({b, numberOf(word), count});
    }

    std::vector<std::uint32_t> order(seen.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return seen[a] < seen[b]; });
    std::vector<std::uint32_t> place(seen.size());
    m_words.reserve(seen.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        const QString &word = seen[order[i]];
        place[order[i]] = i;
        m_words.push_back({std::uint32_t(m_letters.size()), 0, std::uint8_t(word.size())});
        m_letters.append(word);
    }
    for (Pair &pair : m_pairs) {
        pair.before = place[pair.before];
        pair.word = place[pair.word];
    }
    std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair &a, const Pair &b) {
        return a.before != b.before ? a.before < b.before : a.word < b.word;
    });
    // A pair twice (a damaged or hand-edited file) counts once, with both counts.
    std::vector<Pair> merged;
    merged.reserve(m_pairs.size());
    for (const Pair &pair : m_pairs) {
        if (!merged.empty() && merged.back().before == pair.before && merged.back().word == pair.word)
            merged.back().count = saturatedSum(merged.back().count, pair.count);
        else
            merged.push_back(pair);
        m_words[pair.before].total = saturatedSum(m_words[pair.before].total, pair.count);
    }
    // The table's total counts the pairs it left out too; a damaged one is never less than the
    // pairs it has.
    std::vector<std::uint32_t> given(m_words.size(), 0);
    for (const auto &[number, total] : totals)
        given[place[number]] = saturatedSum(given[place[number]], total);
    for (std::size_t i = 0; i < m_words.size(); ++i)
        m_words[i].total = std::max(m_words[i].total, given[i]);
    m_pairs = std::move(merged);
    m_pairs.shrink_to_fit();
    m_words.shrink_to_fit();
    m_letters.squeeze();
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
