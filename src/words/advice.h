#pragma once

#include "words/candidates.h"
#include "words/frequencies.h"
#include "words/pairs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace words {

class Session;

// What the advice is worked out from. No thread, no event loop: whoever holds the dictionary
// for the call may ask, from any thread.
struct Lexicon
{
    Accepts accepts;                    // the dictionary, asked about words without marks
    const Frequencies *table = nullptr; // how often each word is used; null: no counts
    const Pairs *pairs = nullptr;       // how often a word follows another; null: no counts
    // The regional chat spellings of RegionalRules with the others; off, the rules of Rules alone
    // (how the figures compare with the ranking before them).
    bool regional = true;

    // The one decision of what is a word: a word of the table is one, even where the dictionary
    // rejects it (the table holds dialect words that Hunspell does not know); any other word is
    // one when it is not too long to be judged and the dictionary accepts it.
    bool isWord(QStringView bare) const { return isWord(bare, table, accepts); }

    // The same decision for a dictionary that may not answer at once (std::optional<bool>).
    template <typename Ask>
    static auto isWord(QStringView bare, const Frequencies *table, const Ask &dictionary)
        -> decltype(dictionary(bare))
    {
        if (table && table->contains(bare))
            return true;
        if (bare.isEmpty() || bare.size() > LongestWord)
            return false;
        return dictionary(bare);
    }
};

// What the speller has to say about one word: the one answer the menu and the list of proposals
// both read. Made in four stages, each its own function below: generate (the rules' candidates,
// candidates.h), score (rule costs against how often each word is used, alone and after the word
// before), decide (known, what is worth proposing, whether Space may replace) and present (the
// person's choice first, Hunspell's own last).
struct Advice
{
    Advice() = default;
    // What the window's list and menu read, as a fake advice source gives it.
    Advice(QString word, bool known, QStringList proposals, bool replaceOnSpace = false)
        : word(std::move(word))
        , known(known)
        , proposals(std::move(proposals))
        , replaceOnSpace(replaceOnSpace)
    {}

    QString word;          // the word asked about, marks stripped
    bool known = false;    // a word as typed (Lexicon::isWord)
    QStringList proposals; // best first, at most MenuProposals; the person's choice leads
    // Whether Space may replace the word by proposals.first() on its own (when the person has
    // switched that on): the word is not known, and the first proposal is a word of the table
    // that the ranking puts well ahead of the next.
    bool replaceOnSpace = false;
    // The word before it whose pairs ranked it, marks stripped; may be empty.
    QString before;
    // Our candidates behind the proposals, ranked by score, at most MenuProposals. For a known
    // word, none unless the first is far more frequent than the word itself (KnownMargin): an
    // accepted word can still be the wrong one.
    QList<Candidate> ours;
};

// The last word of `before` (the text before the caret, or the words before), marks stripped;
// empty when the text does not end on a word, give or take spaces.
QString lastWordOf(QStringView before);

// Score: a word's rank among candidates, its rule cost less the weight of how often it is used,
// and of how often it follows the word before when `pairs` is given. Lower is better.
double scoreOf(int cost, std::uint32_t count, std::uint32_t pairCount = 0);
// The candidates of a search, scored and sorted (ties in the rules' order), the `limit` best.
QList<Candidate> ranked(QList<Candidate> pool, const Lexicon &lexicon, QStringView before = {},
                        int limit = MenuProposals);

// Decide: from what the lexicon says of the word and its candidates ranked already.
Advice decide(const QString &word, bool known, QList<Candidate> ours, const Frequencies *table);

// Present: `learned` (the person's earlier choice for this word, may be empty) first, then ours,
// then Hunspell's own (for a word not known); never the word itself, none twice, at most
// MenuProposals.
Advice present(Advice advice, const QStringList &hunspells = {}, const QString &learned = {});

// Generate, score and decide: the slow part, which asks the dictionary. `session` (may be null)
// gives the readings the person has taken so far, which then cost less.
Advice rank(const QString &word, const Lexicon &lexicon, const Session *session = nullptr,
            QStringView before = {});

// The whole advice for `typed` (marks are stripped) after the text `before` (the words before
// the caret, in Arabic letters; may be empty), as the list and the menu show it: the pure entry
// point, for any thread that holds the dictionary for the call.
Advice advise(QStringView typed, QStringView before, const Lexicon &lexicon, const Session *session = nullptr,
              const QStringList &hunspells = {});

// Our candidates first, then Hunspell's own proposals that are not among them; at most `limit`,
// never `typed` itself.
QStringList merged(QStringView typed, const QList<Candidate> &ours, const QStringList &hunspells,
                   int limit = MenuProposals);

} // namespace words
