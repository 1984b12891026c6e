#pragma once

#include "words/candidates.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace words {

class Frequencies;

// What the speller has to say about one word: the one answer the menu and the list of proposals
// both read. Worked out off the key path.
struct Advice
{
    QString word;          // the word asked about, marks stripped
    bool known = false;    // the dictionary accepts the word as typed
    QStringList proposals; // best first, at most MenuProposals; learned choices lead
    // Whether Space may replace the word by proposals.first() on its own (when the person has
    // switched that on): the word is not known, and the first proposal is a word of the table
    // that the ranking puts well ahead of the next.
    bool replaceOnSpace = false;
};

// Our part of the advice for a word, the slow part: what the rules and the table make of it.
struct Ranking
{
    bool known = false;
    // Ranked by score, at most MenuProposals. For a known word, none unless the first is far more
    // frequent than the word itself (KnownMargin): an accepted word can still be the wrong one.
    QList<Candidate> ours;
    bool replaceOnSpace = false;
};

// Ranks the candidates for `word` (marks stripped). The table's words count as accepted without
// asking `accepts`, which holds for every word the table keeps.
Ranking rank(const QString &word, const Accepts &accepts, const Frequencies &table);
// The same from what the dictionary says of the word and its candidates ranked already (ranked()).
Ranking rankFrom(const QString &word, bool known, QList<Candidate> ours, const Frequencies &table);

// The advice as shown: `learned` (the person's earlier choice for this word, may be empty)
// first, then ours, then Hunspell's own; never the word itself, none twice, at most
// MenuProposals.
Advice adviceFrom(const QString &word, const Ranking &ranking, const QStringList &hunspells = {},
                  const QString &learned = {});

} // namespace words
