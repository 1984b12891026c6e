#pragma once

#include <QString>

namespace bench {

enum class Shape {
    Lines,     // lines of about 60 letters joined by line breaks
    Paragraph, // one paragraph, wrapped by the area only
};

// Words of two to seven Arabic letters (beh to yeh, no vowel marks, nearly all unknown to the
// dictionary) separated by spaces, from a fixed seed so that every run lays out the same text;
// `size` code units in all, line breaks counted.
inline QString sampleText(Shape shape, int size)
{
    QString text;
    text.reserve(size);
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    int column = 0;
    while (text.size() < size) {
        if (shape == Shape::Lines && column >= 60) {
            text.append(u'\n');
            column = 0;
            continue;
        }
        if (column > 0) {
            text.append(u' ');
            ++column;
        }
        const int length = 2 + int(next() % 6);
        for (int i = 0; i < length && text.size() < size; ++i, ++column)
            text.append(QChar(char16_t(0x0628 + next() % 35)));
    }
    // A text that ends in a space or line break would make the last key start a new word or line;
    // the benchmarks want to see the cost of the typical key, inside a word.
    if (!text.isEmpty() && text.back().unicode() <= 0x20)
        text.back() = QChar(u'\u0628');
    return text;
}

} // namespace bench
