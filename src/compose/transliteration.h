#pragma once

#include <QString>

namespace compose {

// Arabic letter that the typed character stands for, or the character itself when the table
// leaves it unchanged (only the hyphen-minus and the 26 Latin letters in both cases are replaced).
char16_t transliterate(char16_t typed);

// What an apostrophe typed after `last` turns it into: the rows of the apostrophe table tried
// in order, each against what the earlier rows left. Returns `last` itself when no row names it.
QString afterApostrophe(char16_t last);

// What the text area must do with one typed character.
struct KeyDecision
{
    enum Action {
        Insert,      // insert `key` at the caret (the typed character, or its replacement)
        ReplaceLast, // replace the last code unit of the whole text by `text`, insert nothing
        Discard,     // insert nothing, change nothing
    };
    Action action = Insert;
    char16_t key = 0;
    QString text;
    // The unit the filter made of the typed character, whose on-screen key shows the person what
    // the Latin key gave: the replacement, or the first unit of what the apostrophe step put in.
    // 0 when the filter changed nothing (a digit, a sign, the mode off).
    char16_t taught = 0;
};

// The filter's decision for a typed character. `lastUnit` is the last code unit of the whole
// text; it is not read when `textEmpty` is set.
KeyDecision filterKey(char16_t typed, bool modeOn, bool textEmpty, char16_t lastUnit);

} // namespace compose
