// Feeds fuzzer-chosen words, any code units at all, to the candidate search and the merge with
// Hunspell's proposals, against a dictionary that accepts a fixed set of words and a fixed
// pseudo-random share of everything else, so that many candidates are accepted. Checks that
// every candidate is accepted, none twice, never the typed word, at most the limit, and that the
// search asks the dictionary a bounded number of times.
//
// Input: byte 0 = the limit (0 to 15); then the typed word, UTF-16LE, to the end; the last third
// of it also serves as Hunspell's proposals, split at U+0020.

#include "fuzz_support.h"
#include "words/candidates.h"

#include <QSet>
#include <QStringList>

namespace {

bool accepted(QStringView word)
{
    static const QSet<QString> words{QStringLiteral("سلام"),  QStringLiteral("كتاب"), QStringLiteral("خليل"),
                                     QStringLiteral("مرحبا"), QStringLiteral("عربي"), QStringLiteral("سالم")};
    if (words.contains(word.toString()))
        return true;
    // About one word in seven, the same ones on every run.
    return qHash(word, 0) % 7 == 0;
}

void check(bool property, const char *what)
{
    if (!property)
        fuzz::fail(what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    const int limit = bytes.byte() % 16;
    const QString typed = QString::fromStdU16String(bytes.units(bytes.left() / 2));
    const QString bare = words::withoutMarks(typed);

    int asked = 0;
    const words::Accepts accepts = [&asked](QStringView word) {
        ++asked;
        return accepted(word);
    };
    const QList<words::Candidate> found = words::candidates(typed, accepts, limit);
    check(asked <= words::MostChecks, "the search asked the dictionary without bound");
    check(found.size() <= limit, "more candidates than the limit");
    QSet<QString> seen;
    int lastCost = 0;
    for (const words::Candidate &candidate : found) {
        const QString word = words::withoutMarks(candidate.word);
        check(accepted(word), "a candidate the dictionary does not accept");
        check(word != bare, "the typed word proposed for itself");
        check(!seen.contains(word), "a candidate twice");
        check(candidate.cost >= lastCost, "candidates out of order");
        lastCost = candidate.cost;
        seen.insert(word);
    }

    const QStringList hunspells = typed.sliced(typed.size() * 2 / 3).split(u' ');
    const QStringList proposals = words::merged(typed, found, hunspells, limit);
    check(proposals.size() <= limit, "more proposals than the limit");
    QSet<QString> proposed;
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        const QString word = words::withoutMarks(proposals[i]);
        check(!word.isEmpty() && word != bare, "the typed word or nothing proposed");
        check(!proposed.contains(word), "a proposal twice");
        proposed.insert(word);
        if (i < found.size())
            check(proposals[i] == found[i].word, "our candidates are not first");
    }
    return 0;
}
