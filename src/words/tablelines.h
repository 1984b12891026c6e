#pragma once

#include "words/candidates.h"

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <limits>

// What the readers of the word tables share: how a count and a word of a line are read.
namespace words::tablelines {

// A count is a run of decimal digits; more than UINT32_MAX is read as UINT32_MAX, since only its
// logarithm matters and a hostile file must not overflow anything.
inline std::uint32_t countOf(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 40)
        return 0;
    std::uint64_t count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        count = std::min<std::uint64_t>(count * 10 + std::uint64_t(c - '0'),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return std::uint32_t(count);
}

// The tables hold words as the program asks about them: Arabic letters only, marks stripped.
inline bool wordFits(QStringView word)
{
    if (word.isEmpty() || word.size() > LongestWord)
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return isArabicLetter(c) && !isMark(c); });
}

// Calls `take(line)` for each line of `bytes` that holds data, in order, for as long as `more()`
// says so: comments and empty lines are skipped, a carriage return before the line feed is cut.
// A last line without its line feed is read only when `whole` says nothing was cut off after it.
template <typename More, typename Take>
void forEachLine(QByteArrayView bytes, bool whole, More more, Take take)
{
    qsizetype start = 0;
    while (start < bytes.size() && more()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            if (!whole)
                break;
            end = bytes.size();
        }
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        take(line);
    }
}

} // namespace words::tablelines
