#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace words {

class Frequencies;

// Longer runs of letters are not words: they are neither judged nor corrected.
inline constexpr qsizetype LongestWord = 48;
// The most proposals the menu offers.
inline constexpr int MenuProposals = 7;
// The most words one search asks the dictionary about: Arabic Hunspell takes up to ~30 µs for a
// word it does not know, so this bounds a search to about 25 ms. Only the longest words of the
// word list reach it, and 1500 found the word meant for one spelling more in a thousand.
inline constexpr int MostChecks = 800;

// Harakat, Quranic marks and tatweel: written or not, the word is the same.
bool isMark(QChar c);
// A letter of the Arabic block (marks that Qt counts as letters included).
bool isArabicLetter(QChar c);
QString withoutMarks(QStringView word);

// A run of letters, marks and digits in a text.
struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool judged = false; // Arabic, no Latin letter, not longer than LongestWord
};
// Every run of the text, in order. A digit belongs to the run it touches: chat spelling writes
// letters as digits ("3arabi").
QList<WordSpan> wordsIn(QStringView text);
// The run that contains `position` or ends there (the caret right after a word).
std::optional<WordSpan> wordAt(QStringView text, qsizetype position);

using Accepts = std::function<bool(QStringView word)>;

struct Candidate
{
    QString word;
    int cost = 0;            // the price of its mistakes by the rule table, in tenths
    std::uint32_t count = 0; // how often Arabic uses it (Frequencies::uses); 0 when never counted
    double score = 0;        // cost and count together (scoreOf); lower is better
};
// Words that `typed` may have been meant as, by the mistakes of the rule table, that `accepts`
// takes; cheapest first. Never `typed` itself, no two alike once marks are stripped, at most
// `limit`, and the search is bounded however long or strange `typed` is.
QList<Candidate> candidates(QStringView typed, const Accepts &accepts, int limit = MenuProposals);

// A word's rank among candidates: its rule cost less the weight of how often it is used.
double scoreOf(int cost, std::uint32_t count);
// The `limit` best by score of the first RankingPool candidates: the table's words taken as
// accepted without asking `accepts`, ties in the rules' order.
QList<Candidate> ranked(QStringView typed, const Accepts &accepts, const Frequencies &table,
                        int limit = MenuProposals);
// The candidates of a search ranked the same way.
QList<Candidate> ranked(QList<Candidate> pool, const Frequencies &table, int limit = MenuProposals);

// Our candidates first, then Hunspell's own proposals that are not among them; at most `limit`,
// never `typed` itself.
QStringList merged(QStringView typed, const QList<Candidate> &ours, const QStringList &hunspells,
                   int limit = MenuProposals);

} // namespace words
