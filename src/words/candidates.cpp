#include "words/candidates.h"

#include "words/frequencies.h"
#include "words/rules.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

namespace words {

namespace {

// Bounds of the search: enough for every spelling of the word list to find its word, small
// enough that a menu on the longest word opens at once.
constexpr int MostStates = 20000;
constexpr int MostMistakes = 5;
constexpr int MostCost = 70;

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isWordUnit(QChar c)
{
    return c.isLetter() || isMark(c) || isAsciiDigit(c);
}

bool judgedRun(QStringView run)
{
    if (run.size() > LongestWord)
        return false;
    bool arabic = false;
    for (QChar c : run) {
        if (isArabicLetter(c))
            arabic = true;
        else if (c.isLetter())
            return false; // Latin (or any other script) inside: the mode was off for it
    }
    return arabic;
}

qsizetype length(const char16_t *text)
{
    return QStringView(text).size();
}

bool keeps(const Rule &rule)
{
    return QStringView(rule.typed) == QStringView(rule.meant);
}

bool ruleFits(const Rule &rule, QStringView word, qsizetype at)
{
    const QStringView typed(rule.typed);
    if (!word.sliced(at).startsWith(typed))
        return false;
    const bool starts = at == 0;
    const qsizetype after = word.size() - at - typed.size();
    switch (rule.at) {
    case At::Anywhere:
        return true;
    case At::Start:
        return starts;
    case At::Inner:
        return !starts && after >= 2;
    case At::BeforeLast:
        return !starts && after == 1;
    case At::End:
        return after == 0;
    }
    return false;
}

// A candidate being built: the first `done` units of the typed word are rewritten into `text`.
struct Partial
{
    int cost = 0;
    // Among equal costs, mistakes near the start of the word come first: Latin typing writes
    // the short vowels of the first syllables as long letters (salam, kitab, habib), while the
    // last vowel before the final consonant is the one most often long in Arabic patterns
    // (CaCaaC, CiCaaC, maCCuuC).
    int lateness = 0;
    qsizetype done = 0;
    int mistakes = 0;
    QString text;
};

struct Later
{
    bool operator()(const Partial &a, const Partial &b) const
    {
        if (a.cost != b.cost)
            return a.cost > b.cost;
        if (a.lateness != b.lateness)
            return a.lateness > b.lateness;
        return a.text > b.text;
    }
};

} // namespace

bool isMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x065F) || u == 0x0670 || u == 0x0640 || (u >= 0x06D6 && u <= 0x06ED);
}

bool isArabicLetter(QChar c)
{
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF && c.isLetter();
}

QString withoutMarks(QStringView word)
{
    QString bare;
    bare.reserve(word.size());
    for (QChar c : word) {
        if (!isMark(c))
            bare.append(c);
    }
    return bare;
}

QList<WordSpan> wordsIn(QStringView text)
{
    QList<WordSpan> spans;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordUnit(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordUnit(text[end]))
            ++end;
        spans.append({i, end - i, judgedRun(text.sliced(i, end - i))});
        i = end;
    }
    return spans;
}

std::optional<WordSpan> wordAt(QStringView text, qsizetype position)
{
    if (position < 0 || position > text.size())
        return std::nullopt;
    qsizetype start = position;
    while (start > 0 && isWordUnit(text[start - 1]))
        --start;
    qsizetype end = position;
    while (end < text.size() && isWordUnit(text[end]))
        ++end;
    if (start == end)
        return std::nullopt;
    const QStringView run = text.sliced(start, end - start);
    return WordSpan{start, end - start, judgedRun(run)};
}

QList<Candidate> candidates(QStringView typed, const Accepts &accepts, int limit)
{
    QList<Candidate> found;
    const QString word = withoutMarks(typed);
    if (limit <= 0 || word.isEmpty() || word.size() > LongestWord)
        return found;

    std::priority_queue<Partial, std::vector<Partial>, Later> queue;
    queue.push({});
    QSet<QString> seen{word};
    int states = 0;
    int checks = 0;
    while (!queue.empty() && states < MostStates && checks < MostChecks) {
        const Partial partial = queue.top();
        queue.pop();
        ++states;
        if (partial.done == word.size()) {
            const QString bare = withoutMarks(partial.text);
            if (bare.isEmpty() || seen.contains(bare))
                continue;
            seen.insert(bare);
            ++checks;
            if (accepts(bare)) {
                found.append({partial.text, partial.cost});
                if (found.size() >= limit)
                    break;
            }
            continue;
        }
        // Keeping the typed unit is free unless a row says that keeping it is a guess too.
        bool keptByRow = false;
        for (const Rule &rule : Rules) {
            if (partial.cost + rule.cost > MostCost || !ruleFits(rule, word, partial.done))
                continue;
            const bool keeping = keeps(rule);
            if (keeping && length(rule.typed) == 1)
                keptByRow = true;
            if (!keeping && partial.mistakes >= MostMistakes)
                continue;
            Partial changed = partial;
            changed.cost += rule.cost;
            changed.done += length(rule.typed);
            if (!keeping) {
                changed.lateness += int(partial.done) + 1;
                ++changed.mistakes;
            }
            changed.text.append(QStringView(rule.meant));
            queue.push(std::move(changed));
        }
        if (!keptByRow) {
            Partial kept = partial;
            kept.text.append(word[partial.done]);
            ++kept.done;
            queue.push(std::move(kept));
        }
    }
    return found;
}

double scoreOf(int cost, std::uint32_t count)
{
    return cost - FrequencyWeight * std::log(double(std::max(count, FrequencyFloor)));
}

QList<Candidate> ranked(QStringView typed, const Accepts &accepts, const Frequencies &table, int limit)
{
    if (limit <= 0)
        return {};
    const Accepts acceptsKnown = [&](QStringView word) { return table.contains(word) || accepts(word); };
    QList<Candidate> pool = candidates(typed, acceptsKnown, std::max(limit, RankingPool));
    for (Candidate &candidate : pool) {
        candidate.count = table.count(withoutMarks(candidate.word));
        candidate.score = scoreOf(candidate.cost, candidate.count);
    }
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score < b.score; });
    if (pool.size() > limit)
        pool.resize(limit);
    return pool;
}

QStringList merged(QStringView typed, const QList<Candidate> &ours, const QStringList &hunspells, int limit)
{
    QStringList result;
    QSet<QString> seen{withoutMarks(typed)};
    const auto add = [&](const QString &proposal) {
        const QString bare = withoutMarks(proposal);
        if (result.size() >= limit || bare.isEmpty() || seen.contains(bare))
            return;
        seen.insert(bare);
        result.append(proposal);
    };
    for (const Candidate &candidate : ours)
        add(candidate.word);
    for (const QString &proposal : hunspells)
        add(proposal);
    return result;
}

} // namespace words
