/*
 * Turns a typed word into ranked proposals through free functions that keep no state between
 * calls. advise() strips the marks, has rank() gather, score and judge the candidates, and hands
 * the result to present(), which merges in the learned choice and Hunspell's words. Scores run
 * downwards, so the later steps rely on the best candidate standing first.
 */
#include "words/advice.h"

#include "words/rules.h"
#include "words/session.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace words {

QString lastWordOf(QStringView before)
{
    qsizetype end = before.size();
    while (end > 0 && before[end - 1].isSpace())
        --end;
    // Only a word the marks would judge: Arabic, not too long, no Latin in it.
    const std::optional<WordSpan> span = wordAt(before, end);
    // With 7 units of which the last 2 are spaces, `end` is 5, and the span counts only if its
    // start plus length is 5 as well.
    if (end == 0 || !span || !span->judged || span->start + span->length != end)
        return {};
    return withoutMarks(before.sliced(span->start, span->length));
}

double scoreOf(int cost, std::uint32_t count, std::uint32_t pairCount)
{
    // The floor gives all rarer words the same score and, being above zero, keeps the logarithm
    // finite. A pair count of 0 adds nothing, since log1p(0) is 0.
    return cost - FrequencyWeight * std::log(double(std::max(count, FrequencyFloor)))
           - PairWeight * std::log1p(double(pairCount));
}

QList<Candidate> ranked(QList<Candidate> pool, const Lexicon &lexicon, QStringView before, int limit)
{
    const bool withPairs = lexicon.pairs && !lexicon.pairs->isEmpty() && !before.isEmpty();
    for (Candidate &candidate : pool) {
        const QString bare = withoutMarks(candidate.word);
        candidate.count = lexicon.table ? lexicon.table->uses(bare) : 0;
        candidate.pairCount = withPairs ? lexicon.pairs->count(before, bare) : 0;
        candidate.score = scoreOf(candidate.cost, candidate.count, candidate.pairCount);
    }
    // Stable, so that equal scores keep the order the rules gave; decide() reads the first two
    // entries and needs this order.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score < b.score; });
    // A negative limit empties the list instead of reaching resize().
    if (pool.size() > limit)
        pool.resize(std::max(limit, 0));
    return pool;
}

Advice decide(const QString &word, bool known, QList<Candidate> ours, const Frequencies *table)
{
    Advice advice;
    advice.word = word;
    advice.known = known;
    if (known) {
        // The typed word competes as a candidate of its own that costs nothing: unless the best
        // candidate beats it by far, an accepted word gets no proposal. When one does, the list
        // is the usual one.
        const double own = scoreOf(0, table ? table->uses(word) : 0);
        // Lower is better, so the difference is the candidate's lead: 9 for the typed word against
        // 4 gives 5. Only the first is tested; if it passes, the weaker ones stay too.
        if (!ours.isEmpty() && own - ours[0].score < KnownMargin)
            ours.clear();
    } else if (!ours.isEmpty() && table && table->contains(withoutMarks(ours[0].word))) {
        // A lone candidate has no runner-up to measure against. Otherwise scores of 3 and 7 give a
        // lead of 4 to hold against the margin.
        advice.replaceOnSpace = ours.size() == 1 || ours[1].score - ours[0].score >= ReplaceMargin;
    }
    advice.ours = std::move(ours);
    return advice;
}

Advice present(Advice advice, const QStringList &hunspells, const QString &learned)
{
    QList<Candidate> ours;
    // The cost of 0 is never scored here: merged() reads only the word, so position alone puts it
    // first.
    if (!learned.isEmpty())
        ours.append({learned, 0});
    ours.append(advice.ours);
    // Hunspell's own are for words it does not know; for a known word only a far more frequent
    // candidate is worth a proposal.
    advice.proposals = merged(advice.word, ours, advice.known ? QStringList() : hunspells, MenuProposals);
    // The permission for Space was worked out for the first ranked candidate, so it lapses when a
    // different word takes the first row. A difference in marks alone does not count.
    const bool learnedLeads =
        !learned.isEmpty()
        && (advice.ours.isEmpty() || withoutMarks(advice.ours[0].word) != withoutMarks(learned));
    advice.replaceOnSpace = advice.replaceOnSpace && !learnedLeads;
    return advice;
}

Advice rank(const QString &word, const Lexicon &lexicon, const Session *session, QStringView before)
{
    if (word.isEmpty())
        return {};
    const Accepts isWord = [&lexicon](QStringView candidate) { return lexicon.isWord(candidate); };
    const QString last = lastWordOf(before);
    Advice advice =
        decide(word, lexicon.isWord(word),
               ranked(candidates(word, isWord, RankingPool, session, lexicon.regional), lexicon, last),
               lexicon.table);
    advice.before = last;
    return advice;
}

Advice advise(QStringView typed, QStringView before, const Lexicon &lexicon, const Session *session,
              const QStringList &hunspells)
{
    const QString word = withoutMarks(typed);
    return present(rank(word, lexicon, session, before), hunspells,
                   session ? session->choiceFor(word) : QString());
}

QStringList merged(QStringView typed, const QList<Candidate> &ours, const QStringList &hunspells, int limit)
{
    QStringList result;
    // Starting with the typed word keeps it out of the result, and comparing without marks lets
    // the first spelling of a word win.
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
