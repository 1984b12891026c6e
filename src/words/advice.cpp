#include "words/advice.h"

#include "words/frequencies.h"
#include "words/rules.h"

namespace words {

Ranking rank(const QString &word, const Accepts &accepts, const Frequencies &table)
{
    if (word.isEmpty())
        return {};
    const bool known = table.contains(word) || (word.size() <= LongestWord && accepts(word));
    return rankFrom(word, known, ranked(word, accepts, table, MenuProposals), table);
}

Ranking rankFrom(const QString &word, bool known, QList<Candidate> ours, const Frequencies &table)
{
    Ranking ranking;
    ranking.known = known;
    if (ranking.known) {
        // The typed word competes as a candidate of its own that costs nothing: unless the best
        // candidate beats it by far, an accepted word gets no proposal. When one does, the list
        // is the usual one.
        const double own = scoreOf(0, table.uses(word));
        if (!ours.isEmpty() && own - ours[0].score < KnownMargin)
            ours.clear();
    } else if (!ours.isEmpty() && table.contains(withoutMarks(ours[0].word))) {
        ranking.replaceOnSpace = ours.size() == 1 || ours[1].score - ours[0].score >= ReplaceMargin;
    }
    ranking.ours = std::move(ours);
    return ranking;
}

Advice adviceFrom(const QString &word, const Ranking &ranking, const QStringList &hunspells,
                  const QString &learned)
{
    Advice advice;
    advice.word = word;
    advice.known = ranking.known;
    QList<Candidate> ours;
    if (!learned.isEmpty())
        ours.append({learned, 0});
    ours.append(ranking.ours);
    // Hunspell's own are for words it does not know; for a known word only a far more frequent
    // candidate is worth a proposal.
    advice.proposals = merged(word, ours, ranking.known ? QStringList() : hunspells, MenuProposals);
    const bool learnedLeads =
        !learned.isEmpty()
        && (ranking.ours.isEmpty() || withoutMarks(ranking.ours[0].word) != withoutMarks(learned));
    advice.replaceOnSpace = ranking.replaceOnSpace && !learnedLeads;
    return advice;
}

} // namespace words
