// compose::isBlank and compose::joinDisplayLines against a model written here: a text is blank
// when no unit is above U+0020; the join is empty for a blank text whatever the lines are, and
// otherwise the lines, untouched, with "%0A" between them and nothing around them.
//
// Input: byte 0 = flags (bit 7: the lines come from units of their own rather than from the text;
// bit 6: no lines at all) and, in bits 0-5, the number k of cut bytes that follow; each cut byte
// moves the next cut that many units on (cuts may coincide, giving empty lines). With bit 7 one
// more byte gives the text's length in units. Then UTF-16LE code units to the end: the text, and
// with bit 7 the units after it, which are cut into the lines.

#include "compose/lines.h"
#include "fuzz_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool modelBlank(const std::u16string &text)
{
    for (char16_t c : text) {
        if (c > 0x20)
            return false;
    }
    return true;
}

std::u16string modelJoin(const std::vector<std::u16string> &lines)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u"%0A";
        out += lines[i];
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzz::require;

    fuzz::Bytes in(data, size);
    const uint8_t flags = in.byte();
    const bool separateLines = flags & 0x80;
    const bool noLines = flags & 0x40;
    std::vector<size_t> steps;
    for (int k = flags & 0x3F; k > 0; --k)
        steps.push_back(in.byte());

    std::u16string text;
    std::u16string source;
    if (separateLines) {
        text = in.units(in.byte());
        source = in.rest();
    } else {
        text = in.rest();
        source = text;
    }

    std::vector<std::u16string> lines;
    if (!noLines) {
        size_t from = 0;
        for (size_t step : steps) {
            const size_t to = std::min(from + step, source.size());
            lines.push_back(source.substr(from, to - from));
            from = to;
        }
        lines.push_back(source.substr(from));
    }

    QStringList qlines;
    for (const std::u16string &line : lines) {
        qlines.append(fuzz::toQString(line));
        require(compose::isBlank(qlines.back()) == modelBlank(line), "isBlank wrong for a line");
    }

    const QString qtext = fuzz::toQString(text);
    const bool blank = modelBlank(text);
    require(compose::isBlank(qtext) == blank, "isBlank wrong for the text");

    const QString joined = compose::joinDisplayLines(qtext, qlines);
    if (blank)
        require(joined.isEmpty(), "lines of a blank text joined into something");
    else
        require(fuzz::fromQString(joined) == modelJoin(lines), "lines not joined by %0A alone");
    return 0;
}
