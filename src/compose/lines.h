#pragma once

#include <QString>
#include <QStringView>

namespace compose {

// What docline does to each display line before it joins it: percent-encoding for a web
// address, where the line's own text must not be taken for the bare separators.
using LineAction = QString (*)(QStringView line);

// Joins the display lines as a walk over the laid-out text hands them over, one at a time and
// in order: "%0A" between lines, nothing around them, each line passed through `each` (or left
// untouched without it). No list of lines is ever built. The result is empty when the lines hold
// nothing but code units up to U+0020 and line separators (U+2028, a line break in the whole
// text): a blank text has no lines worth sending.
class LineJoiner
{
public:
    explicit LineJoiner(LineAction each = nullptr)
        : m_each(each)
    {}

    void add(QStringView line);
    QString take();

private:
    LineAction m_each;
    QString m_joined;
    bool m_first = true;
    bool m_blank = true;
};

} // namespace compose
