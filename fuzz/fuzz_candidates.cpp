// Feeds fuzzer-chosen words, any code units at all, to the candidate search (the regional rules
// with the others, and without them), the merge with Hunspell's proposals, the ranking with a
// table of word counts and a table of pairs after a word before, and the readings a session
// learns, against a dictionary that
// accepts a fixed set of words and a pseudo-random share of everything else (from every word to
// almost none, as the input says, so that the search's bounds are reached too). The table is a
// fixture of accepted words, read once. Checks that every
// candidate and proposal is accepted, none twice, never the typed word, at most the limit, that
// the search asks the dictionary a bounded number of times, and that the ranking keeps its own
// promises (score order, the margins, Space only for a table word).
//
// Input: byte 0 = the limit (low 4 bits, 0 to 15) and the person's earlier choice (high 4 bits:
// none, or a word of the table, taken twice, so that its readings are learned); byte 1 = the
// dictionary accepts one word in (byte 1) + 1 beside its own; then the typed word, UTF-16LE, to
// the end; the last third of it also serves as Hunspell's proposals, split at U+0020. The word
// before is one of the pair table's, or none, chosen by the typed word's hash.

#include "fuzz_support.h"
#include "words/advice.h"
#include "words/candidates.h"
#include "words/frequencies.h"
#include "words/pairs.h"
#include "words/rules.h"
#include "words/session.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

// The words the stand-in dictionary surely accepts; the table counts some of them.
const QSet<QString> &lexicon()
{
    static const QSet<QString> words{
        QStringLiteral("سلام"),   QStringLiteral("كتاب"),   QStringLiteral("خليل"), QStringLiteral("مرحبا"),
        QStringLiteral("عربي"),   QStringLiteral("سالم"),   QStringLiteral("سلم"),  QStringLiteral("كتب"),
        QStringLiteral("بعد"),    QStringLiteral("بد"),     QStringLiteral("باد"),  QStringLiteral("من"),
        QStringLiteral("ما"),     QStringLiteral("في"),     QStringLiteral("يوم"),  QStringLiteral("كلب"),
        QStringLiteral("قلب"),    QStringLiteral("هذا"),    QStringLiteral("شكرا"), QStringLiteral("عين"),
        QStringLiteral("الكتاب"), QStringLiteral("العربي"),
    };
    return words;
}

// One word in `share` beside the lexicon, the same ones on every run.
int share = 7;

bool accepted(QStringView word)
{
    if (lexicon().contains(word.toString()))
        return true;
    return qHash(word, 0) % share == 0;
}

// Read once: what the fuzzer varies is the word, not the table. عربي is there only with the
// article, so it is used without being in the table: Space must still not put it in.
const words::Frequencies &table()
{
    static const words::Frequencies counts = words::Frequencies::fromText(
        QStringLiteral("# fixture\n"
                       "من\t3052230\nما\t1493654\nفي\t2430096\nهذا\t2182169\nبعد\t288248\nيوم\t100401\n"
                       "شكرا\t299588\nسلام\t4771\nكتاب\t11822\nكتب\t8394\nسلم\t2377\nكلب\t10707\nقلب\t10557\n"
                       "بد\t33075\nباد\t1276\nعين\t4624\nمرحبا\t278070\nسالم\t581\nالكتاب\t25012\n"
                       "العربي\t5210\n")
            .toUtf8());
    return counts;
}

// Which word follows which, among the lexicon's words and a few the dictionary may not accept.
const words::Pairs &pairs()
{
    static const words::Pairs counts = words::Pairs::fromText(
        QStringLiteral("في\tقلب\t40\nفي\tكتاب\t7\nمن\tبعد\t300\nهذا\tالكتاب\t90\nهذا\tكلب\t12\n"
                       "عندي\tصبر\t40\nيوم\tسالم\t5\nمن\tشو\t9\n")
            .toUtf8());
    return counts;
}

const QStringList &wordsBefore()
{
    static const QStringList words{QStringLiteral("في"),   QStringLiteral("من"),  QStringLiteral("هذا"),
                                   QStringLiteral("عندي"), QStringLiteral("يوم"), QStringLiteral("سيارة")};
    return words;
}

QString tableWord(int index)
{
    static const QStringList words{
        QStringLiteral("من"),   QStringLiteral("ما"),  QStringLiteral("في"),   QStringLiteral("هذا"),
        QStringLiteral("بعد"),  QStringLiteral("يوم"), QStringLiteral("شكرا"), QStringLiteral("سلام"),
        QStringLiteral("كتاب"), QStringLiteral("كتب"), QStringLiteral("سلم"),  QStringLiteral("كلب"),
        QStringLiteral("قلب"),  QStringLiteral("بد"),  QStringLiteral("عين"),
    };
    return words.value(index);
}

void check(bool property, const char *what)
{
    if (!property)
        fuzz::fail(what);
}

// What every list of proposals must be, whichever way it was made.
void checkProposals(const QStringList &proposals, const QString &bare, int limit)
{
    check(proposals.size() <= limit, "more proposals than the limit");
    QSet<QString> proposed;
    for (const QString &proposal : proposals) {
        const QString word = words::withoutMarks(proposal);
        check(!word.isEmpty() && word != bare, "the typed word or nothing proposed");
        check(!proposed.contains(word), "a proposal twice");
        proposed.insert(word);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    const uint8_t first = bytes.byte();
    const int limit = first % 16;
    const QString learned = tableWord((first >> 4) - 1);
    share = bytes.byte() + 1;
    const QString typed = QString::fromStdU16String(bytes.units(bytes.left() / 2));
    const QString bare = words::withoutMarks(typed);

    int asked = 0;
    const words::Accepts accepts = [&asked](QStringView word) {
        ++asked;
        return accepted(word);
    };

    // One search serves both: the first `limit` candidates of a search are those of a search that
    // stops at `limit`. The table's words are words, whatever the dictionary says.
    const words::Lexicon lexicon{accepts, &table(), {}};
    const words::Accepts acceptsKnown = [&lexicon](QStringView word) { return lexicon.isWord(word); };
    const QList<words::Candidate> pool =
        words::candidates(typed, acceptsKnown, std::max(limit, words::RankingPool));
    check(asked <= words::MostChecks, "the search asked the dictionary without bound");
    check(pool.size() <= std::max(limit, words::RankingPool), "more candidates than the limit");
    const QList<words::Candidate> found = pool.mid(0, limit);
    QSet<QString> seen;
    int lastCost = 0;
    for (const words::Candidate &candidate : pool) {
        const QString word = words::withoutMarks(candidate.word);
        check(accepted(word) || table().contains(word), "a candidate that is no word");
        check(word != bare, "the typed word proposed for itself");
        check(!seen.contains(word), "a candidate twice");
        check(candidate.cost >= lastCost, "candidates out of order");
        lastCost = candidate.cost;
        seen.insert(word);
    }

    const QStringList hunspells = typed.sliced(typed.size() * 2 / 3).split(u' ');
    const QStringList proposals = words::merged(typed, found, hunspells, limit);
    checkProposals(proposals, bare, limit);
    for (qsizetype i = 0; i < proposals.size() && i < found.size(); ++i)
        check(proposals[i] == found[i].word, "our candidates are not first");

    // The ranking with the table, and the advice built on it.
    const bool known = table().contains(bare) || (bare.size() <= words::LongestWord && accepted(bare));
    const words::Advice ranking = words::decide(bare, known, words::ranked(pool, lexicon), &table());
    check(ranking.ours.size() <= words::MenuProposals, "more ranked candidates than the menu holds");
    const double own = words::scoreOf(0, table().uses(bare));
    check(!ranking.known || ranking.ours.isEmpty() || own - ranking.ours[0].score >= words::KnownMargin,
          "proposals for a known word without the margin");
    double lastScore = -1e300;
    for (const words::Candidate &candidate : ranking.ours) {
        const QString word = words::withoutMarks(candidate.word);
        check(accepted(word) || table().contains(word), "a ranked candidate the dictionary does not accept");
        check(candidate.score >= lastScore, "ranked candidates out of order");
        check(candidate.count == table().uses(word), "a ranked candidate with another count");
        lastScore = candidate.score;
    }
    // Hunspell proposes words it accepts.
    QStringList hunspellsWords;
    for (const QString &proposal : hunspells) {
        if (accepted(words::withoutMarks(proposal)))
            hunspellsWords.append(proposal);
    }
    const words::Advice advice = words::present(ranking, hunspellsWords, learned);
    checkProposals(advice.proposals, bare, words::MenuProposals);
    for (const QString &proposal : advice.proposals) {
        const QString word = words::withoutMarks(proposal);
        check(accepted(word) || table().contains(word), "a proposal the dictionary does not accept");
    }
    if (!learned.isEmpty() && learned != bare)
        check(advice.proposals.value(0) == learned, "the person's choice does not lead");
    if (advice.replaceOnSpace) {
        check(!advice.known, "Space would replace a known word");
        check(table().contains(words::withoutMarks(advice.proposals.value(0))),
              "Space would put in a word the table lacks");
    }

    // The whole advice through the pure entry point: the regional rules, the word before and its
    // pairs, the readings the session learned from the person's choice taken twice.
    words::Session session;
    if (!learned.isEmpty()) {
        session.learn(typed, learned);
        session.learn(typed, learned);
    }
    const QString before = wordsBefore().value(int(qHash(typed, 1) % (wordsBefore().size() + 1)));
    const words::Lexicon full{accepts, &table(), &pairs(), true};
    asked = 0;
    const QList<words::Candidate> learnedPool =
        words::candidates(typed, acceptsKnown, words::RankingPool, &session, true);
    check(asked <= words::MostChecks, "the search with learned readings asked without bound");
    lastCost = 0;
    for (const words::Candidate &candidate : learnedPool) {
        check(candidate.cost >= lastCost, "candidates with learned readings out of order");
        lastCost = candidate.cost;
    }
    const words::Advice whole = words::advise(typed, before, full, &session, hunspellsWords);
    checkProposals(whole.proposals, bare, words::MenuProposals);
    for (const QString &proposal : whole.proposals) {
        const QString word = words::withoutMarks(proposal);
        check(full.isWord(word), "a proposal that is no word");
    }
    // Our own candidates read every digit and sign of chat spelling (Hunspell's may not).
    for (const words::Candidate &candidate : whole.ours) {
        check(std::none_of(candidate.word.begin(), candidate.word.end(),
                           [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'$'; }),
              "a candidate that keeps a digit or a sign");
    }
    if (!learned.isEmpty() && !bare.isEmpty() && learned != bare)
        check(whole.proposals.value(0) == learned, "the person's choice does not lead with the word before");
    check(bare.isEmpty() || whole.before == before, "another word before");
    if (whole.replaceOnSpace)
        check(table().contains(words::withoutMarks(whole.proposals.value(0))),
              "Space would put in a word the table lacks");
    for (const int rule : words::rulesTaken(bare, whole.proposals.value(0)))
        check(rule >= 0 && rule < words::RuleCount, "a rule taken that is no rule");
    return 0;
}
