#pragma once

#include <cstdint>
#include <iterator>

namespace words {

// Where in the typed word a rule may apply.
enum class At {
    Anywhere,
    Start,      // the match begins the word
    Inner,      // neither begins the word nor reaches its last two units
    BeforeLast, // the last unit of the match is the second last of the word, and it is not the first
    End,        // the match ends the word
};

// One way Latin typing goes wrong, seen in what the transliteration filter made of it: the
// letters `typed` in the word stand for `meant`. `cost` is how unlikely the mistake is, in
// tenths; a candidate costs the sum of its mistakes, and the cheapest come first.
struct Rule
{
    const char16_t *typed;
    const char16_t *meant;
    At at;
    int cost;
};

// The filter gives a→ا, i→إ, o→أ, u/w→و, y→ي, e/g→ع, h→ه, c→ش, and leaves digits alone. A row
// whose two sides are equal says that keeping the typed letter is itself a guess: where such a
// row fits, keeping costs what it says instead of nothing. Costs are about ten times the
// negative natural logarithm of how often people mean that by it.
// clang-format off
inline constexpr Rule Rules[] = {
    // typed                       meant                   at              cost
    // Long-vowel letters for short vowels. In the last syllable the vowel is long more often
    // (CaCaaC, CiCaaC, maCCuuC: salam, kitab, mansour) than in the syllables before it.
    {u"\u0627",                    u"",                    At::Inner,        2},  // a: a short vowel,
    {u"\u0627",                    u"\u0627",              At::Inner,        6},  //    or a long one
    {u"\u0627",                    u"",                    At::BeforeLast,   3},
    {u"\u0627",                    u"\u0627",              At::BeforeLast,   4},
    {u"\u0625",                    u"",                    At::Inner,        9},  // i
    {u"\u0625",                    u"\u064A",              At::Inner,        5},
    {u"\u0625",                    u"",                    At::BeforeLast,  12},
    {u"\u0625",                    u"\u064A",              At::BeforeLast,   2},
    {u"\u0625",                    u"\u064A",              At::End,          1},  // a final i is yeh
    {u"\u0625",                    u"\u0625",              At::Inner,       20},  // a hamza below inside a
    {u"\u0625",                    u"\u0625",              At::BeforeLast,  20},  //    word is rare
    {u"\u0623",                    u"",                    At::Inner,        8},  // o
    {u"\u0623",                    u"\u0648",              At::Inner,        8},
    {u"\u0623",                    u"\u0623",              At::Inner,       23},  //    or a real hamza
    {u"\u0623",                    u"",                    At::BeforeLast,  12},
    {u"\u0623",                    u"\u0648",              At::BeforeLast,   5},
    {u"\u0623",                    u"\u0623",              At::BeforeLast,  23},
    {u"\u0623",                    u"\u0648",              At::End,          4},
    {u"\u0648",                    u"",                    At::Inner,        7},  // u: short, or a long vowel
    {u"\u0648",                    u"",                    At::BeforeLast,  12},  //    or w, which stays
    {u"\u064A",                    u"",                    At::Inner,       20},  // y as a short vowel
    {u"\u0639",                    u"",                    At::Inner,        2},  // e: a French short vowel,
    {u"\u0639",                    u"\u0639",              At::Inner,       14},  //    an ain,
    {u"\u0639",                    u"\u064A",              At::Inner,       16},  //    or i
    {u"\u0639",                    u"",                    At::BeforeLast,   2},
    {u"\u0639",                    u"\u0639",              At::BeforeLast,  14},
    {u"\u0639",                    u"\u064A",              At::BeforeLast,  12},
    {u"\u0639",                    u"\u062C",              At::Anywhere,    16},  // Egyptian g for jeem
    {u"\u0639",                    u"\u063A",              At::Anywhere,    16},  // a lone g for ghain
    {u"\u0623\u0648",              u"\u0648",              At::Anywhere,     1},  // French "ou"
    {u"\u0623\u0648",              u"",                    At::Inner,        9},
    {u"\u0639\u0625",              u"\u064A",              At::Anywhere,     3},  // "ei"
    {u"\u0627\u0625",              u"\u064A",              At::Anywhere,     4},  // "ai"
    {u"\u0627\u064A",              u"\u064A",              At::Inner,        4},  // "ay"
    {u"\u0627\u064A",              u"\u064A",              At::BeforeLast,   4},
    {u"\u0627\u0648",              u"\u0648",              At::Inner,        4},  // "aw"
    {u"\u0627\u0648",              u"\u0648",              At::BeforeLast,   4},
    {u"\u0639\u0639",              u"\u064A",              At::Anywhere,     2},  // English "ee"
    {u"\u0623\u0623",              u"\u0648",              At::Anywhere,     2},  // English "oo"
    {u"\u0625\u0625",              u"\u064A",              At::Anywhere,     2},  // "ii"
    {u"\u0627\u0627",              u"\u0627",              At::Anywhere,     2},  // "aa"
    {u"\u0625\u064A",              u"\u064A",              At::Anywhere,     2},  // "iy"
    // Ain has no Latin letter: a doubled or long vowel stands for it (naam, baad, saa, taam).
    {u"\u0627\u0627",              u"\u0639",              At::Inner,        4},
    {u"\u0627\u0627",              u"\u0639",              At::BeforeLast,   4},
    {u"\u0627\u0627",              u"\u0639\u0627",        At::Inner,        6},
    {u"\u0627\u0627",              u"\u0639\u0627",        At::BeforeLast,   6},
    {u"\u0627\u0627",              u"\u0623\u0639",        At::Start,        4},  // "aaref"
    {u"\u0627\u0627",              u"\u0639\u0629",        At::End,          4},  // "saa", "sabaa"
    {u"\u0627\u0627",              u"\u0627\u0621",        At::End,          4},  // or the hamza of "maa"
    {u"\u0627\u0625",              u"\u0639\u064A",        At::Start,        6},  // "aid", "aissa"
    {u"\u0627\u0625",              u"\u0639\u0627\u0626",  At::Start,        6},  // "aila", "aicha"
    {u"\u0627\u0625",              u"\u0639\u064A",        At::Inner,        8},  // "said"
    {u"\u0627\u0625",              u"\u0627\u0639\u064A",  At::Anywhere,     8},  // "ismail"
    {u"\u0639\u0625",              u"\u0639\u064A",        At::Start,        5},  // "eid"
    {u"\u0648\u0627",              u"\u0648\u0639",        At::End,          6},  // "usbua"
    {u"\u0623\u0648\u0627",        u"\u0639",              At::Anywhere,     6},  // "mouallim"
    {u"\u0627",                    u"\u0639\u0627",        At::Start,       12},  // "adil"
    {u"\u0648",                    u"\u0639",              At::Start,       10},  // "umar"
    // Hamza on its seats: alef, waw, yeh (soual, raees, aila, daiman).
    {u"\u0627\u0625",              u"\u0627\u0626",        At::Anywhere,     5},
    {u"\u0625",                    u"\u0626",              At::Inner,       12},
    {u"\u0623\u0648",              u"\u0624",              At::Inner,        6},
    {u"\u0623\u0648",              u"\u0624",              At::BeforeLast,   6},
    {u"\u0627\u0639\u0639",        u"\u0626\u064A",        At::Anywhere,     3},  // "raees"
    {u"\u0627\u064A\u0639",        u"\u0626\u064A",        At::Anywhere,     5},  // "rayes"
    {u"\u0627",                    u"\u0623",              At::Inner,       14},  // "ras"
    {u"\u0627",                    u"\u0623",              At::BeforeLast,  14},
    {u"\u0627",                    u"\u0622",              At::Inner,       14},  // "quran"
    {u"\u0627",                    u"\u0622",              At::BeforeLast,  10},  // "alan"
    {u"\u0627\u0644\u0621\u0648",  u"\u0627\u0644\u0623",  At::Start,        2},  // "al-urdun"
    {u"\u0627\u0644\u0621\u0627",  u"\u0627\u0644\u0623",  At::Start,        2},
    {u"\u0627\u0644\u0621\u0625",  u"\u0627\u0644\u0625",  At::Start,        2},
    // French spellings: a final silent e (ramadane, imane), "ou" at the ends, e for a long a
    // (kiteb), ss for sad between vowels.
    {u"\u0639",                    u"",                    At::End,          6},
    {u"\u0623\u0648",              u"\u0623",              At::Start,        6},  // "ouridou"
    {u"\u0623\u0648",              u"",                    At::End,         10},
    {u"\u0639",                    u"\u0627",              At::Inner,       18},
    {u"\u0639",                    u"\u0627",              At::BeforeLast,  12},
    {u"\u0633\u0633",              u"\u0635",              At::Anywhere,    13},
    {u"\u0639\u064A",              u"\u064A",              At::Anywhere,     3},  // "ey"
    // Short vowels written at the end of a word (hadhihi, nahnu), and a long i at the start
    // (iman).
    {u"\u0625",                    u"",                    At::End,         14},
    {u"\u0648",                    u"",                    At::End,         16},
    {u"\u0625",                    u"\u0625\u064A",        At::Start,        2},
    // Two-letter spellings typed letter by letter.
    {u"\u0643\u0647",              u"\u062E",              At::Anywhere,     1},  // kh
    {u"\u062A\u0647",              u"\u062B",              At::Anywhere,     4},  // th
    {u"\u062A\u0647",              u"\u0630",              At::Anywhere,    10},  // English th in "this"
    {u"\u062F\u0647",              u"\u0630",              At::Anywhere,     3},  // dh
    {u"\u062F\u0647",              u"\u0636",              At::Anywhere,     8},
    {u"\u062F\u0647",              u"\u0638",              At::Anywhere,     8},  // "dhuhr"
    {u"\u062A\u0647",              u"\u0638",              At::Anywhere,    14},
    {u"\u0630\u0647",              u"\u0630",              At::Anywhere,     3},
    {u"\u0633\u0647",              u"\u0634",              At::Anywhere,     1},  // sh
    {u"\u0634\u0647",              u"\u0634",              At::Anywhere,     1},  // ch (c is already sheen)
    {u"\u0643\u0647",              u"\u0634",              At::Anywhere,    15},
    {u"\u0639\u0647",              u"\u063A",              At::Anywhere,     1},  // gh
    {u"\u062F\u062C",              u"\u062C",              At::Anywhere,     2},  // French dj
    // A doubled letter stands for one letter, or for one letter with shadda.
    {u"\u0633\u0633",              u"\u0633",              At::Anywhere,     3},
    {u"\u0628\u0628",              u"\u0628",              At::Anywhere,     3},
    {u"\u062A\u062A",              u"\u062A",              At::Anywhere,     3},
    {u"\u062F\u062F",              u"\u062F",              At::Anywhere,     3},
    {u"\u0631\u0631",              u"\u0631",              At::Anywhere,     3},
    {u"\u0632\u0632",              u"\u0632",              At::Anywhere,     3},
    {u"\u0641\u0641",              u"\u0641",              At::Anywhere,     3},
    {u"\u0643\u0643",              u"\u0643",              At::Anywhere,     3},
    {u"\u0644\u0644",              u"\u0644",              At::Anywhere,     3},
    {u"\u0645\u0645",              u"\u0645",              At::Anywhere,     3},
    {u"\u0646\u0646",              u"\u0646",              At::Anywhere,     3},
    {u"\u062C\u062C",              u"\u062C",              At::Anywhere,     3},
    {u"\u0642\u0642",              u"\u0642",              At::Anywhere,     3},
    {u"\u0637\u0637",              u"\u0637",              At::Anywhere,     3},
    {u"\u0635\u0635",              u"\u0635",              At::Anywhere,     3},
    {u"\u064A\u064A",              u"\u064A",              At::Anywhere,     3},
    {u"\u0648\u0648",              u"\u0648",              At::Anywhere,     3},
    {u"\u0647\u0647",              u"\u062D",              At::Anywhere,     5},  // "hh" for a strong hah
    {u"\u0645\u0645",              u"\u0645\u0651",        At::Anywhere,     5},
    {u"\u0644\u0644",              u"\u0644\u0651",        At::Anywhere,     5},
    {u"\u0646\u0646",              u"\u0646\u0651",        At::Anywhere,     5},
    // Letters the table cannot tell apart.
    {u"\u0647",                    u"\u0647",              At::Anywhere,     8},  // h: hah a little more often
    {u"\u0647",                    u"\u062D",              At::Anywhere,     6},
    {u"\u0633",                    u"\u0633",              At::Anywhere,     1},  // s: seen, or sad
    {u"\u0633",                    u"\u0635",              At::Anywhere,    10},
    {u"\u062A",                    u"\u062A",              At::Anywhere,     3},  // t: teh, tah or theh
    {u"\u062A",                    u"\u0637",              At::Anywhere,    14},
    {u"\u062A",                    u"\u062B",              At::Anywhere,    22},
    {u"\u062F",                    u"\u062F",              At::Anywhere,     3},  // d: dal, dad or thal
    {u"\u062F",                    u"\u0636",              At::Anywhere,    16},
    {u"\u062F",                    u"\u0630",              At::Anywhere,    20},
    {u"\u0632",                    u"\u0632",              At::Anywhere,     4},  // z: zain, thal or zah
    {u"\u0632",                    u"\u0630",              At::Anywhere,    16},
    {u"\u0632",                    u"\u0638",              At::Anywhere,    20},
    {u"\u0643",                    u"\u0643",              At::Anywhere,     6},  // k: kaf or qaf
    {u"\u0643",                    u"\u0642",              At::Anywhere,     8},
    {u"\u0642",                    u"\u0643",              At::Anywhere,    25},
    // Capitals typed at the start of a name give the emphatic letters.
    {u"\u0635",                    u"\u0633",              At::Start,        8},
    {u"\u0637",                    u"\u062A",              At::Start,        8},
    {u"\u0636",                    u"\u062F",              At::Start,        8},
    {u"\u062D",                    u"\u0647",              At::Start,        8},
    // A word never starts on a bare vowel: the alef carries a hamza or a madda, or the vowel
    // follows an ain. The article is the common exception.
    {u"\u0627",                    u"\u0627",              At::Start,       14},
    {u"\u0627",                    u"\u0623",              At::Start,        6},
    {u"\u0627",                    u"\u0625",              At::Start,       15},
    {u"\u0627",                    u"\u0622",              At::Start,       20},
    {u"\u0627",                    u"\u0639",              At::Start,       12},
    {u"\u0627\u0644",              u"\u0627\u0644",        At::Start,        2},
    {u"\u0625",                    u"\u0627",              At::Start,        8},
    {u"\u0625",                    u"\u0639",              At::Start,       12},
    {u"\u0623",                    u"\u0639",              At::Start,        8},
    {u"\u0623",                    u"\u0627",              At::Start,       10},
    {u"\u0639",                    u"\u0639",              At::Start,       13},  // e at the start
    {u"\u0639",                    u"\u0623",              At::Start,        8},
    {u"\u0639",                    u"\u0625",              At::Start,        8},
    {u"\u0639",                    u"\u0627",              At::Start,       12},
    {u"\u0648",                    u"\u0648",              At::Start,        3},  // u at the start: a hamza
    {u"\u0648",                    u"\u0623",              At::Start,       11},  //    on an alef, unless w
    {u"\u0639\u0644",              u"\u0627\u0644",        At::Start,        2},  // French "el" for the article
    {u"\u0627\u0644\u0621",        u"\u0627\u0644",        At::Start,        1},  // "al-": the hyphen gave hamza
    // Word endings.
    {u"\u0627",                    u"\u0627",              At::End,         11},  // a: alef,
    {u"\u0627",                    u"\u0629",              At::End,          5},  //    teh marbuta,
    {u"\u0627",                    u"\u0649",              At::End,         16},  //    alef maksura,
    {u"\u0627",                    u"\u0627\u0621",        At::End,         18},  //    or alef and hamza
    {u"\u0647",                    u"\u0629",              At::End,          4},  // "h": teh marbuta
    {u"\u0627\u0647",              u"\u0629",              At::End,          3},  // "ah": the a is the vowel before it
    {u"\u0639",                    u"\u0629",              At::End,         10},  // French "e"
    {u"\u0639\u0647",              u"\u0629",              At::End,          5},  // "eh"
    {u"\u0627",                    u"",                    At::End,         15},  //    or a classical ending
    {u"\u062A",                    u"\u062A",              At::End,          3},  // "at": teh, or teh marbuta
    {u"\u062A",                    u"\u0629",              At::End,          9},  //    in a construct
    {u"\u0627\u0646",              u"\u0627\u0646",        At::End,          6},  // "an": as written,
    {u"\u0627\u0646",              u"\u0627\u064B",        At::End,          6},  //      or tanween on an alef
    // The digits of chat spelling, which the filter leaves as digits.
    {u"2",                         u"\u0621",              At::Anywhere,     2},
    {u"2",                         u"\u0623",              At::Anywhere,     2},
    {u"2",                         u"\u0626",              At::Anywhere,     5},
    {u"2",                         u"\u0624",              At::Anywhere,     6},
    {u"2",                         u"\u0625",              At::Anywhere,     4},
    {u"2",                         u"\u0622",              At::Anywhere,     6},
    {u"2",                         u"\u0642",              At::Anywhere,     8},  // Egyptian and Levantine qaf
    {u"3",                         u"\u0639",              At::Anywhere,     1},
    {u"5",                         u"\u062E",              At::Anywhere,     1},
    {u"6",                         u"\u0637",              At::Anywhere,     2},
    {u"7",                         u"\u062D",              At::Anywhere,     1},
    {u"8",                         u"\u063A",              At::Anywhere,     3},
    {u"9",                         u"\u0642",              At::Anywhere,     1},
};

// How each region writes in chat, beside the spellings above: which digit stands for which letter
// there, the article written as one letter, and the many ways of a final vowel. Where a row says
// "A or B", the table of word counts and the word before decide, and the person's own choices
// within the session (Session). The filter's apostrophe step leaves a digit as it was, so 3'
// reaches the rules as 3: the apostrophe digits are rows of the digit alone, dearer than its
// usual reading.
inline constexpr Rule RegionalRules[] = {
    // typed                       meant                   at              cost
    {u"9",                         u"\u0635",              At::Anywhere,     4},  // 9: sad in the Levant
    {u"9",                         u"\u0636",              At::Anywhere,    14},  // 9': dad
    {u"8",                         u"\u0642",              At::Anywhere,     4},  // 8: qaf in Jordan,
    {u"8",                         u"\u0647",              At::Anywhere,     8},  //    heh in Tunisia
    {u"6",                         u"\u0638",              At::Anywhere,    14},  // 6': zah
    {u"3",                         u"\u063A",              At::Anywhere,    30},  // 3': ghain
    {u"7",                         u"\u062E",              At::Anywhere,    14},  // 7': khah
    {u"$",                         u"\u0634",              At::Anywhere,     1},  // $ for sheen, inside a word
    // The article as one letter, or with the vowel of French spelling: ljism, lmohim, l3icha, il.
    {u"\u0644",                    u"\u0627\u0644",        At::Start,       15},
    {u"\u0625\u0644",              u"\u0627\u0644",        At::Start,        3},
    // A final vowel written many ways: e and eh for heh (the pronoun) or yeh, ah for heh. A final
    // a for heh or yeh, and e for alef, cost the words of running text more than they gain.
    {u"\u0639",                    u"\u064A",              At::End,         13},  // e: "dyale", "fiye"
    {u"\u0639",                    u"\u0647",              At::End,         14},  //    or "kitabe"
    {u"\u0639\u0647",              u"\u0647",              At::End,          4},  // eh: "3andeh"
    {u"\u0627\u0647",              u"\u0647",              At::End,          6},  // ah: "3andah"
    // The name of God with one l, as chat writes it alone and in its phrases: alah, walah,
    // inchalah, hamdolah.
    {u"\u0644\u0627\u0647",        u"\u0644\u0644\u0647",  At::End,          4},
    // A final ou of the Maghreb's plural and pronoun ("kalmou") for waw.
    {u"\u0623\u0648",              u"\u0648",              At::End,          2},
};
// clang-format on

// Every row, the regional ones after the others: how a row is named outside this file.
inline constexpr int RuleCount = int(std::size(Rules) + std::size(RegionalRules));
constexpr const Rule &ruleAt(int index)
{
    return index < int(std::size(Rules)) ? Rules[index] : RegionalRules[index - int(std::size(Rules))];
}

constexpr bool sameText(const char16_t *a, const char16_t *b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// A row twice would run the same part of the search twice and count its mistake double.
constexpr bool everyRuleOnce()
{
    for (int i = 0; i < RuleCount; ++i) {
        for (int j = i + 1; j < RuleCount; ++j) {
            if (ruleAt(i).at == ruleAt(j).at && sameText(ruleAt(i).typed, ruleAt(j).typed)
                && sameText(ruleAt(i).meant, ruleAt(j).meant))
                return false;
        }
    }
    return true;
}
static_assert(everyRuleOnce(), "two rows of Rules have the same typed, meant and at");

// How the frequency table weighs against the rules. A candidate's score is its cost less
// FrequencyWeight * ln(max(uses, FrequencyFloor)), with uses its count and its definite form's
// (Frequencies::uses), lowest first; the rules break ties. Tuned on
// tests/data/arabic_words.tsv, as the costs above were (tst_wordlist prints the figures).
// Six tenths of cost per natural log of the count: a word used e times as often may carry one
// more vowel mistake and still come first. At 5 or 7 the word meant comes first 0.6 to 0.7
// points less often: more lets frequent short words push the right but rarer word down, less
// leaves rare Hunspell forms on top.
inline constexpr double FrequencyWeight = 6;
// No floor: a word the table lacks gets no weight at all. The table holds every word of the
// subtitles' 50,000 most frequent that the dictionary accepts, down to some 200 occurrences;
// a word below that is mostly a rare form Hunspell accepts, and a floor of 10 (as if such
// words occurred 10 times) puts the word meant first 1.7 points less often.
inline constexpr std::uint32_t FrequencyFloor = 1;
// How the count of the pair (the word before, the candidate) weighs, per natural log of one more
// than the count: the word that usually follows the word before may carry more mistakes. Tuned
// on half of the NArabizi train part's sentences, with pairs counted from the other half and the
// Levantine and Egyptian texts: from 0 to 3 the word meant comes first 1.4 points more often,
// from 6 to 12 within 0.2 points of each other; our own list has no words before.
inline constexpr double PairWeight = 8;
// How many candidates, cheapest first, the table ranks: with 20 the word meant is first 0.3
// points less often, and in the menu 0.5; many more let far-fetched but frequent words (short
// particles reached by dropping letters) crowd in ahead of it, and cost a longer search.
inline constexpr int RankingPool = 30;
// A word the dictionary accepts still gets proposals when the best candidate's score beats its
// own (cost 0, its count) by this much: "hada" types هادا, which Hunspell accepts, where هذا was
// meant. About 0.06% of running text (the table's words weighted by their counts) then gets
// proposals it did not ask for; at 20 it would be 0.14%, at 15 0.28%.
inline constexpr double KnownMargin = 26;
// Space may put the first proposal in on its own when its score beats the second's by this much
// (or when there is no second): 98.2% of such replacements on the word list are right, and they
// come for 33% of its misspelt words; at 28, 96.7% were right.
inline constexpr double ReplaceMargin = 30;

// The readings the person's choices teach within a session: a chat digit or sign (which region
// reads 9 as qaf, which as sad) and a word's ending (how they write a final vowel).
constexpr bool isLearnedReading(const Rule &rule)
{
    if (rule.at == At::End)
        return true;
    for (const char16_t *c = rule.typed; *c != 0; ++c) {
        if ((*c >= u'0' && *c <= u'9') || *c == u'$' || *c == u'\'')
            return true;
    }
    return false;
}

constexpr bool everyRuleSound()
{
    for (int i = 0; i < RuleCount; ++i) {
        const Rule &rule = ruleAt(i);
        // A rule must cost something, or the typed word would come back as its own candidate,
        // must read at least one unit, or the search would never end, and must stay within
        // the search's reach.
        if (rule.cost <= 0 || rule.typed[0] == 0 || rule.cost > 40)
            return false;
    }
    return true;
}
static_assert(everyRuleSound());

} // namespace words
