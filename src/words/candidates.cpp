#include "words/candidates.h"

#include "words/rules.h"
#include "words/session.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <vector>

namespace words {

namespace {

// Bounds of the search: enough for every spelling of the word list to find its word (at 1000
// states some of its proposals change, at 2000 none), small enough that a menu on the longest
// word opens at once.
constexpr int MostStates = 2000;
constexpr int MostMistakes = 5;
constexpr int MostCost = 70;

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isChatSign(QChar c)
{
    return isAsciiDigit(c) || c == u'$';
}

// `$` is sheen in chat spelling ("$ou"): inside a run of Arabic letters the rules read it as one;
// a run without an Arabic letter ("10$") is not judged.
bool isWordUnit(QChar c)
{
    return c.isLetter() || isMark(c) || isAsciiDigit(c) || c == u'$';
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

// A row as the search reads it.
struct Row
{
    QStringView typed;
    QStringView meant;
    At at;
    int cost;
    bool keeps; // both sides equal: keeping the typed letter is itself a guess
    int rule;   // its index in Rules
};

// The rows by the first unit they read: a state of the search tries only the few rows that can
// fit there, not the whole table.
using RowIndex = QHash<char16_t, QList<Row>>;

RowIndex indexOf(int count)
{
    RowIndex byFirst;
    for (int i = 0; i < count; ++i) {
        const Rule &rule = ruleAt(i);
        const QStringView typed(rule.typed);
        byFirst[typed.front().unicode()].append(
            {typed, QStringView(rule.meant), rule.at, rule.cost, typed == QStringView(rule.meant), i});
    }
    return byFirst;
}

// With RegionalRules, or Rules alone.
const RowIndex &rowsByFirstUnit(bool regional)
{
    static const RowIndex all = indexOf(RuleCount);
    static const RowIndex standard = indexOf(int(std::size(Rules)));
    return regional ? all : standard;
}

const QList<Row> NoRows;

bool rowFits(const Row &row, QStringView word, qsizetype at)
{
    const qsizetype after = word.size() - at - row.typed.size();
    if (after < 0)
        return false;
    const bool starts = at == 0;
    switch (row.at) {
    case At::Anywhere:
        break;
    case At::Start:
        if (!starts)
            return false;
        break;
    case At::Inner:
        if (starts || after < 2)
            return false;
        break;
    case At::BeforeLast:
        if (starts || after != 1)
            return false;
        break;
    case At::End:
        if (after != 0)
            return false;
        break;
    }
    // A row reads one to four units: compared by hand, this is a good part of the search's time.
    for (qsizetype i = 0; i < row.typed.size(); ++i) {
        if (word[at + i] != row.typed[i])
            return false;
    }
    return true;
}

// A candidate being built: the first `done` units of the typed word are rewritten into the text
// that ends at `piece`. Pieces live in one list per search and point back to the piece before
// them, so that a new state costs no copy of its text.
struct Partial
{
    int cost = 0;
    // The cost plus the least that the rest of the word can cost: the search takes the state
    // that can finish cheapest first, so that it heads for whole words instead of widening every
    // cheap beginning. Whole words still come cheapest first.
    int bound = 0;
    // Among equal costs, mistakes near the start of the word come first: Latin typing writes
    // the short vowels of the first syllables as long letters (salam, kitab, habib), while the
    // last vowel before the final consonant is the one most often long in Arabic patterns
    // (CaCaaC, CiCaaC, maCCuuC).
    int lateness = 0;
    qsizetype done = 0;
    int mistakes = 0;
    int piece = -1; // -1: nothing written yet
};

struct Piece
{
    int before;
    QStringView text;
    int rule; // the row of Rules that wrote it; -1 for a typed unit kept as it is
};

// The rows' costs as the session has changed them; empty when it changed none.
using Costs = std::vector<int>;

Costs costsOf(const Session *session)
{
    Costs costs;
    if (!session || !session->changesCosts())
        return costs;
    costs.reserve(size_t(RuleCount));
    for (int i = 0; i < RuleCount; ++i)
        costs.push_back(std::max(1, ruleAt(i).cost + session->costChange(i)));
    return costs;
}

int costOf(const Row &row, const Costs &costs)
{
    return costs.empty() ? row.cost : costs[size_t(row.rule)];
}

// Then, among equal bounds and lateness, the state made first.
struct Later
{
    bool operator()(const Partial &a, const Partial &b) const
    {
        if (a.bound != b.bound)
            return a.bound > b.bound;
        if (a.lateness != b.lateness)
            return a.lateness > b.lateness;
        return a.piece > b.piece;
    }
};

// The least that the units from each position to the end can cost, whatever rows rewrite them:
// a state that cannot finish within MostCost is never made. A run of vowels makes many states
// that all would.
std::vector<int> leastToFinish(QStringView word, const RowIndex &byFirst, const Costs &costs)
{
    std::vector<int> least(size_t(word.size()) + 1, 0);
    for (qsizetype at = word.size() - 1; at >= 0; --at) {
        int best = MostCost + 1;
        bool keptByRow = false;
        const auto fitting = byFirst.constFind(word[at].unicode());
        for (const Row &row : fitting != byFirst.constEnd() ? *fitting : NoRows) {
            if (!rowFits(row, word, at))
                continue;
            keptByRow = keptByRow || (row.keeps && row.typed.size() == 1);
            best = std::min(best, costOf(row, costs) + least[size_t(at + row.typed.size())]);
        }
        if (!keptByRow)
            best = std::min(best, least[size_t(at) + 1]);
        least[size_t(at)] = std::min(best, MostCost + 1);
    }
    return least;
}

// The search's lists, kept from one search to the next on the same thread: a search makes
// thousands of states, and growing the lists anew each time is most of its cost.
struct Lists
{
    std::vector<Partial> queue; // a heap, cheapest on top (Later)
    std::vector<Piece> pieces;
    bool inUse = false;
};

QString textOf(const std::vector<Piece> &pieces, int piece)
{
    qsizetype length = 0;
    for (int i = piece; i >= 0; i = pieces[size_t(i)].before)
        length += pieces[size_t(i)].text.size();
    QString text(length, Qt::Uninitialized);
    for (int i = piece; i >= 0; i = pieces[size_t(i)].before) {
        const QStringView part = pieces[size_t(i)].text;
        length -= part.size();
        std::copy(part.begin(), part.end(), text.begin() + length);
    }
    return text;
}

QList<int> rulesOf(const std::vector<Piece> &pieces, int piece)
{
    QList<int> rules;
    for (int i = piece; i >= 0; i = pieces[size_t(i)].before) {
        if (pieces[size_t(i)].rule >= 0)
            rules.prepend(pieces[size_t(i)].rule);
    }
    return rules;
}

// The search behind candidates(); when `rulesOfFirst` is given, it gets the rows that made the
// first candidate found.
QList<Candidate> search(QStringView typed, const Accepts &accepts, int limit, const Session *session,
                        bool regional, QList<int> *rulesOfFirst)
{
    QList<Candidate> found;
    const QString word = withoutMarks(typed);
    if (limit <= 0 || word.isEmpty() || word.size() > LongestWord)
        return found;

    const RowIndex &byFirst = rowsByFirstUnit(regional);
    const Costs costs = costsOf(session);
    const std::vector<int> least = leastToFinish(word, byFirst, costs);
    // Sets the state's bound; false when it cannot finish within MostCost.
    const auto reachable = [&least](Partial &partial) {
        partial.bound = partial.cost + least[size_t(partial.done)];
        return partial.bound <= MostCost;
    };
    // An `accepts` that searches again gets lists of its own.
    thread_local Lists kept;
    Lists own;
    Lists &lists = kept.inUse ? own : kept;
    lists.inUse = true;
    const auto release = qScopeGuard([&lists] { lists.inUse = false; });
    std::vector<Partial> &queue = lists.queue;
    std::vector<Piece> &pieces = lists.pieces;
    queue.clear();
    pieces.clear();
    const auto push = [&queue](const Partial &partial) {
        queue.push_back(partial);
        std::push_heap(queue.begin(), queue.end(), Later());
    };
    if (Partial start; reachable(start))
        push(start);
    QSet<QString> seen{word};
    int states = 0;
    int checks = 0;
    while (!queue.empty() && states < MostStates && checks < MostChecks) {
        std::pop_heap(queue.begin(), queue.end(), Later());
        const Partial partial = queue.back();
        queue.pop_back();
        ++states;
        if (partial.done == word.size()) {
            const QString text = textOf(pieces, partial.piece);
            const QString bare = withoutMarks(text);
            // A digit or sign of chat spelling left as typed stands for a letter not read yet:
            // the dictionary takes "97" for a number, but no one meant that by "9a7".
            if (bare.isEmpty() || seen.contains(bare) || std::any_of(bare.begin(), bare.end(), isChatSign))
                continue;
            seen.insert(bare);
            ++checks;
            if (accepts(bare)) {
                if (rulesOfFirst && found.isEmpty())
                    *rulesOfFirst = rulesOf(pieces, partial.piece);
                found.append({text, partial.cost});
                if (found.size() >= limit)
                    break;
            }
            continue;
        }
        // Keeping the typed unit is free unless a row says that keeping it is a guess too.
        bool keptByRow = false;
        const auto fitting = byFirst.constFind(word[partial.done].unicode());
        for (const Row &row : fitting != byFirst.constEnd() ? *fitting : NoRows) {
            if (!rowFits(row, word, partial.done))
                continue;
            // Even when it costs too much to take, the row says that keeping is no free choice.
            if (row.keeps && row.typed.size() == 1)
                keptByRow = true;
            if (!row.keeps && partial.mistakes >= MostMistakes)
                continue;
            Partial changed = partial;
            changed.cost += costOf(row, costs);
            changed.done += row.typed.size();
            if (!row.keeps) {
                changed.lateness += int(partial.done) + 1;
                ++changed.mistakes;
            }
            if (!reachable(changed))
                continue;
            changed.piece = int(pieces.size());
            pieces.push_back({partial.piece, row.meant, row.rule});
            push(changed);
        }
        if (!keptByRow) {
            Partial kept = partial;
            ++kept.done;
            if (reachable(kept)) {
                kept.piece = int(pieces.size());
                pieces.push_back({partial.piece, QStringView(word).sliced(partial.done, 1), -1});
                push(kept);
            }
        }
    }
    return found;
}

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
    // Most words carry no mark: one copy, nothing built unit by unit.
    const auto firstMark = std::find_if(word.begin(), word.end(), isMark);
    if (firstMark == word.end())
        return word.toString();
    QString bare(word.size(), Qt::Uninitialized);
    QChar *out = std::copy(word.begin(), firstMark, bare.begin());
    out = std::copy_if(firstMark, word.end(), out, [](QChar c) { return !isMark(c); });
    bare.truncate(out - bare.begin());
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

QList<Candidate> candidates(QStringView typed, const Accepts &accepts, int limit, const Session *session,
                            bool regional)
{
    return search(typed, accepts, limit, session, regional, nullptr);
}

QList<int> rulesTaken(QStringView typed, QStringView chosen)
{
    const QString meant = withoutMarks(chosen);
    QList<int> rules;
    search(
        typed, [&meant](QStringView word) { return word == meant; }, 1, nullptr, true, &rules);
    return rules;
}

} // namespace words
