// compose::LineJoiner against a model written here: the join is empty when every line is blank
// (no unit above U+0020 other than a line separator), and otherwise the lines, each passed
// through the line action when there is one, with "%0A" between them and nothing around them.
//
// Input: byte 0 = flags (bit 7: each line goes through an action that brackets it; bit 6: no
// lines at all) and, in bits 0-5, the number k of cut bytes that follow; each cut byte moves the
// next cut that many units on (cuts may coincide, giving empty lines). Then UTF-16LE code units
// to the end, which are cut into the lines.

#include "compose/lines.h"
#include "fuzz_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool modelBlank(const std::u16string &text)
{
    for (char16_t c : text) {
        if (c > 0x20 && c != 0x2028)
            return false;
    }
    return true;
}

std::u16string modelJoin(const std::vector<std::u16string> &lines, bool bracketed)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u"%0A";
        out += bracketed ? u"[" + lines[i] + u"]" : lines[i];
    }
    return out;
}

QString bracket(QStringView line)
{
    return u'[' + line.toString() + u']';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzz::require;

    fuzz::Bytes in(data, size);
    const uint8_t flags = in.byte();
    const bool bracketed = flags & 0x80;
    const bool noLines = flags & 0x40;
    std::vector<size_t> steps;
    for (int k = flags & 0x3F; k > 0; --k)
        steps.push_back(in.byte());
    const std::u16string source = in.rest();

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

    compose::LineJoiner joiner(bracketed ? bracket : nullptr);
    bool blank = true;
    for (const std::u16string &line : lines) {
        joiner.add(fuzz::toQString(line));
        blank = blank && modelBlank(line);
    }
    const QString joined = joiner.take();
    if (blank)
        require(joined.isEmpty(), "blank lines joined into something");
    else
        require(fuzz::fromQString(joined) == modelJoin(lines, bracketed), "lines not joined by %0A alone");

    // Taking the result leaves the joiner empty for the next walk.
    joiner.add(u"x");
    require(joiner.take() == (bracketed ? QStringLiteral("[x]") : QStringLiteral("x")),
            "a second walk sees the first");
    return 0;
}
