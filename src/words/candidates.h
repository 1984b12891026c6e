#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace words {

class Session;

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
    int cost = 0;                // the price of its mistakes by the rule table, in tenths
    std::uint32_t count = 0;     // how often Arabic uses it (Frequencies::uses); 0 when never counted
    std::uint32_t pairCount = 0; // how often it follows the word before; 0 when never counted
    double score = 0;            // cost and count together (scoreOf); lower is better
};
// Generate: words that `typed` may have been meant as, by the mistakes of the rule tables (with
// RegionalRules when `regional`), that `accepts` takes; cheapest first, the rows' costs changed by what
// `session` (may be null) has learned. Never `typed` itself, no two alike once marks are stripped, at most
// `limit`, and the search is bounded however long or strange `typed` is.
QList<Candidate> candidates(QStringView typed, const Accepts &accepts, int limit = MenuProposals,
                            const Session *session = nullptr, bool regional = true);
// The rows (by their index in ruleAt(), regional ones included) on the cheapest way from `typed`
// to `chosen`, marks aside; empty when the rules do not lead there.
QList<int> rulesTaken(QStringView typed, QStringView chosen);

} // namespace words
