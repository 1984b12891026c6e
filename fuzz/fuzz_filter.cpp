// Types a fuzzer-chosen sequence of code units into a fuzzer-chosen text, one unit at a time
// through compose::filterKey, and compares every decision and the final text with a model of the
// typing rules built here from the two tables, written out anew rather than taken from the
// library, so that a slip in the library's tables shows as a difference.
//
// Input: byte 0 = (length of the initial text in code units) << 1 | mode bit; then that many
// UTF-16LE code units of initial text; then the typed code units, UTF-16LE, to the end.

#include "compose/transliteration.h"
#include "fuzz_support.h"

#include <string>
#include <string_view>

namespace {

struct Letter
{
    char16_t typed;
    char16_t arabic;
};

// clang-format off
constexpr Letter Letters[] = {
    {u'-', 0x0621},
    {u'a', 0x0627}, {u'A', 0x0623}, {u'b', 0x0628}, {u'B', 0x0628}, {u'c', 0x0634}, {u'C', 0x0634},
    {u'd', 0x062F}, {u'D', 0x0636}, {u'e', 0x0639}, {u'E', 0x0639}, {u'f', 0x0641}, {u'F', 0x0641},
    {u'g', 0x0639}, {u'G', 0x0639}, {u'h', 0x0647}, {u'H', 0x062D}, {u'i', 0x0625}, {u'I', 0x0625},
    {u'j', 0x062C}, {u'J', 0x062C}, {u'k', 0x0643}, {u'K', 0x0643}, {u'l', 0x0644}, {u'L', 0x0644},
    {u'm', 0x0645}, {u'M', 0x0645}, {u'n', 0x0646}, {u'N', 0x0646}, {u'o', 0x0623}, {u'O', 0x0624},
    {u'p', 0x0628}, {u'P', 0x0628}, {u'q', 0x0642}, {u'Q', 0x0642}, {u'r', 0x0631}, {u'R', 0x0631},
    {u's', 0x0633}, {u'S', 0x0635}, {u't', 0x062A}, {u'T', 0x0637}, {u'u', 0x0648}, {u'U', 0x0648},
    {u'v', 0x0628}, {u'V', 0x0628}, {u'w', 0x0648}, {u'W', 0x0648}, {u'x', 0x0633}, {u'X', 0x0635},
    {u'y', 0x064A}, {u'Y', 0x064A}, {u'z', 0x0632}, {u'Z', 0x0638},
};

struct ApostropheRow
{
    char16_t from;
    std::u16string_view to;
};

// Tried top to bottom, each row against what the rows above left.
constexpr ApostropheRow ApostropheRows[] = {
    {0x062B, u"\u0629"},
    {0x062A, u"\u062B"},
    {0x062D, u"\u062E"},
    {0x0630, u"\u0636"},
    {0x062F, u"\u0630"},
    {0x0637, u"\u0638"},
    {0x0635, u"\u0636"},
    {0x0633, u"\u0634"},
    {0x0639, u"\u063A"},
    {0x0623, u"\u0622"},
    {0x0627, u"\u0627\u064B"},
    {0x062C, u"\u0686"},
    {0x0631, u"\u0632"},
    {0x0648, u"\u0624"},
    {0x0649, u"\u0626"},
    {0x0644, u"\u0644\u0651"},
    {0x0647, u"\u0627\u0644\u0644\u0647"},
};
// clang-format on

static_assert(std::size(Letters) == 53);
static_assert(std::size(ApostropheRows) == 17);

constexpr char16_t Apostrophe = u'\'';

char16_t modelLetter(char16_t typed)
{
    for (const Letter &row : Letters) {
        if (row.typed == typed)
            return row.arabic;
    }
    return typed;
}

std::u16string modelAfterApostrophe(char16_t last)
{
    std::u16string w(1, last);
    for (const ApostropheRow &row : ApostropheRows) {
        if (w == std::u16string_view(&row.from, 1))
            w = row.to;
    }
    return w;
}

std::u16string modelTyping(std::u16string text, bool modeOn, const std::u16string &typed)
{
    for (char16_t c : typed) {
        const char16_t key = modeOn ? modelLetter(c) : c;
        if (key != Apostrophe || !modeOn) {
            text.push_back(key);
        } else if (!text.empty()) {
            const std::u16string w = modelAfterApostrophe(text.back());
            text.pop_back();
            text += w;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzz::require;

    fuzz::Bytes in(data, size);
    const uint8_t head = in.byte();
    const bool modeOn = head & 1;
    const std::u16string initial = in.units(head >> 1);
    const std::u16string typed = in.rest();

    QString text = fuzz::toQString(initial);
    for (char16_t c : typed) {
        require(compose::transliterate(c) == modelLetter(c), "transliterate differs from the table");
        require(fuzz::fromQString(compose::afterApostrophe(c)) == modelAfterApostrophe(c),
                "afterApostrophe differs from the table");

        const bool empty = text.isEmpty();
        // With an empty text the last unit must not be read: hand it one that a row names, so
        // that reading it would turn into a visible edit.
        const char16_t last = empty ? char16_t(0x0647) : text.back().unicode();

        const compose::KeyDecision d = compose::filterKey(c, modeOn, empty, last);
        // The unit taught by lighting its key is new in the text, or there is none.
        if (d.taught != 0) {
            require(d.action == compose::KeyDecision::Insert ? d.key == d.taught && d.key != c
                                                             : d.text.front().unicode() == d.taught,
                    "the key lit is not the one of the unit the filter made");
            require(d.action != compose::KeyDecision::ReplaceLast || d.text != QString(QChar(last)),
                    "a key lit for an apostrophe that changed nothing");
        } else {
            require(!modeOn || d.action == compose::KeyDecision::Discard
                        || (d.action == compose::KeyDecision::Insert && d.key == c)
                        || d.text == QString(QChar(last)),
                    "a change by the filter lights no key");
        }
        switch (d.action) {
        case compose::KeyDecision::Insert:
            if (modeOn) {
                require(d.key != Apostrophe, "an apostrophe inserted with the mode on");
                require(d.key == modelLetter(c), "inserted key is not the typed unit's letter");
            } else {
                require(d.key == c, "with the mode off the typed unit must go in unchanged");
            }
            text.append(QChar(d.key));
            break;
        case compose::KeyDecision::ReplaceLast:
            require(modeOn, "ReplaceLast with the mode off");
            require(!empty, "ReplaceLast on an empty text");
            require(modelLetter(c) == Apostrophe, "ReplaceLast for a key that is no apostrophe");
            // The decision can only name the last unit's replacement, so the rest of the text is
            // untouched by construction; what can go wrong is the replacement itself.
            require(d.text.size() >= 1 && d.text.size() <= 4, "last unit replaced by 0 or more than 4 units");
            // With the mode on, the only apostrophe a replacement may hold is one it replaces.
            require(d.text.count(QChar(Apostrophe)) <= (last == Apostrophe ? 1 : 0),
                    "an apostrophe entered the text");
            require(fuzz::fromQString(d.text) == modelAfterApostrophe(last),
                    "last unit replaced by something the apostrophe table does not give");
            text.chop(1);
            text.append(d.text);
            break;
        case compose::KeyDecision::Discard:
            require(modeOn && empty && modelLetter(c) == Apostrophe,
                    "Discard other than for an apostrophe typed into an empty text");
            break;
        }
    }

    require(fuzz::fromQString(text) == modelTyping(initial, modeOn, typed),
            "typed text differs from the model");
    return 0;
}
