#pragma once

// The on-screen keyboard: 64 flat keys laid over the caps of the keyboard picture. The window
// creates its buttons from this table, the picture generator draws each cap under its key from
// it, and the tests check both against it, so a cap cannot drift away from its key.

#include "res/picturetable.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <iterator>

namespace keyboard {

// The panel the keys lie in; every key rectangle is in its coordinates.
inline constexpr int PanelWidth = 838;
inline constexpr int PanelHeight = 280;

// The keyboard picture is shown at its natural size from panel point (1, 1).
inline constexpr int PictureWidth = pictures::picture(pictures::Id::Keyboard).width;
inline constexpr int PictureHeight = pictures::picture(pictures::Id::Keyboard).height;
inline constexpr QPoint PictureOffset{1, 1};

enum class Action {
    Append, // appends `unit` at the end of the text
    Copy,   // copies the whole text to the clipboard
    Clear,  // empties the text
};

// Bands of the picture, top to bottom. The caption row holds three small push-button pictures;
// rows 1, 2 and 5 have their Latin hints (or Western digits) printed above the caps.
enum class Row { Caption, Letters1, Letters2, Letters3, Punctuation, Digits };

struct RowBand
{
    Row row;
    int capTop, capBottom;   // picture y of the cap outlines, inclusive
    int hintTop, hintBottom; // picture y of the hints, inclusive; 0, 0 when the row has none
};

// clang-format off
inline constexpr RowBand RowBands[] = {
    // row               cap band   hint band
    {Row::Caption,       10,  24,     0,   0},
    {Row::Letters1,      53,  76,    40,  49},
    {Row::Letters2,     107, 130,    94, 103},
    {Row::Letters3,     147, 170,     0,   0},
    {Row::Punctuation,  187, 210,     0,   0},
    {Row::Digits,       241, 264,   228, 235},
};
// clang-format on

struct Key
{
    const char16_t *name; // control name, also the button's object name
    Row row;
    int left, top, width, height; // in panel coordinates
    const char16_t *cap;          // what the cap shows
    const char16_t *hint;         // Latin keys that type the letter, as printed above the cap
    Action action;
    char16_t unit;      // the one code unit an Append key adds
    const char *spoken; // accessible name, the letter's or mark's name, in English and
                        // marked for the catalogs: heard in the desktop's language
    bool inFront;       // lies over the neighbour it overlaps

    constexpr QRect rect() const { return QRect(left, top, width, height); }
};

// The letters run in alphabetical order from the right-hand end of rows 1 and 2, as Arabic is
// read; the rows here go left to right as seen on the screen.
//
// Caps and texts differ on purpose. A vowel mark alone has no base to sit on and would float or
// vanish, so its cap shows it on a tatweel while the key appends the bare mark. SpeedButton61's
// cap shows alef wasla but the key appends alef with madda. Hints: an apostrophe stands for the
// apostrophe typed after the letter, and "Ḥ" (H with a dot below) is typed as a capital H.
// clang-format off
inline constexpr Key Keys[] = {
    // name               row               left  top   w   h   cap                hint       action          appends    spoken                                               front
    {u"SpeedButton75",  Row::Caption,        44,   6, 61, 25, u"copier",          u"",       Action::Copy,   u'\0',     QT_TRANSLATE_NOOP("keyboard", "copy"),               false},
    {u"SpeedButton30",  Row::Caption,       116,   6, 61, 25, u"effacer",         u"",       Action::Clear,  u'\0',     QT_TRANSLATE_NOOP("keyboard", "clear"),              false},
    {u"SpeedButton80",  Row::Caption,       194,   6, 61, 25, u"espace",          u"",       Action::Append, u' ',      QT_TRANSLATE_NOOP("keyboard", "space"),              false},

    {u"SpeedButton57",  Row::Letters1,       44,  53, 43, 26, u"\u0636",          u"D",      Action::Append, u'\u0636', QT_TRANSLATE_NOOP("keyboard", "dad"),                false},
    {u"SpeedButton58",  Row::Letters1,       92,  53, 42, 23, u"\u0635",          u"S",      Action::Append, u'\u0635', QT_TRANSLATE_NOOP("keyboard", "sad"),                false},
    {u"SpeedButton31",  Row::Letters1,      143,  52, 43, 25, u"\u0634",          u"s'",     Action::Append, u'\u0634', QT_TRANSLATE_NOOP("keyboard", "sheen"),              false},
    {u"SpeedButton32",  Row::Letters1,      186,  51, 43, 25, u"\u0633",          u"s",      Action::Append, u'\u0633', QT_TRANSLATE_NOOP("keyboard", "seen"),               false},
    {u"SpeedButton33",  Row::Letters1,      231,  52, 43, 25, u"\u0632",          u"z",      Action::Append, u'\u0632', QT_TRANSLATE_NOOP("keyboard", "zain"),               false},
    {u"SpeedButton34",  Row::Letters1,      277,  52, 43, 25, u"\u0631",          u"r",      Action::Append, u'\u0631', QT_TRANSLATE_NOOP("keyboard", "reh"),                false},
    {u"SpeedButton35",  Row::Letters1,      320,  52, 43, 25, u"\u0630",          u"d'",     Action::Append, u'\u0630', QT_TRANSLATE_NOOP("keyboard", "thal"),               false},
    {u"SpeedButton36",  Row::Letters1,      362,  52, 43, 25, u"\u062F",          u"d",      Action::Append, u'\u062F', QT_TRANSLATE_NOOP("keyboard", "dal"),                true},
    {u"SpeedButton37",  Row::Letters1,      406,  52, 43, 25, u"\u062E",          u"H'",     Action::Append, u'\u062E', QT_TRANSLATE_NOOP("keyboard", "khah"),               false},
    {u"SpeedButton38",  Row::Letters1,      451,  51, 43, 25, u"\u062D",          u"\u1E24", Action::Append, u'\u062D', QT_TRANSLATE_NOOP("keyboard", "hah"),                false},
    {u"SpeedButton39",  Row::Letters1,      495,  52, 43, 25, u"\u062C",          u"j",      Action::Append, u'\u062C', QT_TRANSLATE_NOOP("keyboard", "jeem"),               false},
    {u"SpeedButton40",  Row::Letters1,      539,  52, 43, 25, u"\u062B",          u"t'",     Action::Append, u'\u062B', QT_TRANSLATE_NOOP("keyboard", "theh"),               false},
    {u"SpeedButton41",  Row::Letters1,      584,  52, 43, 25, u"\u062A",          u"t",      Action::Append, u'\u062A', QT_TRANSLATE_NOOP("keyboard", "teh"),                false},
    {u"SpeedButton42",  Row::Letters1,      629,  52, 43, 25, u"\u0628",          u"b",      Action::Append, u'\u0628', QT_TRANSLATE_NOOP("keyboard", "beh"),                false},
    {u"SpeedButton43",  Row::Letters1,      675,  52, 43, 25, u"\u0627",          u"a",      Action::Append, u'\u0627', QT_TRANSLATE_NOOP("keyboard", "alef"),               false},

    {u"SpeedButton70",  Row::Letters2,       62, 105, 43, 26, u"\u0621",          u"-",      Action::Append, u'\u0621', QT_TRANSLATE_NOOP("keyboard", "hamza"),              false},
    {u"SpeedButton71",  Row::Letters2,      107, 105, 43, 26, u"\u064A",          u"y",      Action::Append, u'\u064A', QT_TRANSLATE_NOOP("keyboard", "yeh"),                false},
    {u"SpeedButton72",  Row::Letters2,      151, 105, 43, 26, u"\u0648",          u"w",      Action::Append, u'\u0648', QT_TRANSLATE_NOOP("keyboard", "waw"),                false},
    {u"SpeedButton73",  Row::Letters2,      197, 105, 43, 26, u"\u0647",          u"h",      Action::Append, u'\u0647', QT_TRANSLATE_NOOP("keyboard", "heh"),                false},
    {u"SpeedButton74",  Row::Letters2,      242, 105, 43, 26, u"\u0646",          u"n",      Action::Append, u'\u0646', QT_TRANSLATE_NOOP("keyboard", "noon"),               false},
    {u"SpeedButton48",  Row::Letters2,      287, 107, 43, 26, u"\u0645",          u"m",      Action::Append, u'\u0645', QT_TRANSLATE_NOOP("keyboard", "meem"),               false},
    {u"SpeedButton49",  Row::Letters2,      331, 107, 43, 26, u"\u0644",          u"l",      Action::Append, u'\u0644', QT_TRANSLATE_NOOP("keyboard", "lam"),                false},
    {u"SpeedButton50",  Row::Letters2,      375, 106, 43, 26, u"\u0643",          u"k",      Action::Append, u'\u0643', QT_TRANSLATE_NOOP("keyboard", "kaf"),                false},
    {u"SpeedButton51",  Row::Letters2,      419, 107, 43, 26, u"\u0642",          u"q",      Action::Append, u'\u0642', QT_TRANSLATE_NOOP("keyboard", "qaf"),                false},
    {u"SpeedButton52",  Row::Letters2,      464, 106, 43, 26, u"\u0641",          u"f",      Action::Append, u'\u0641', QT_TRANSLATE_NOOP("keyboard", "feh"),                false},
    {u"SpeedButton53",  Row::Letters2,      511, 106, 43, 26, u"\u063A",          u"g'",     Action::Append, u'\u063A', QT_TRANSLATE_NOOP("keyboard", "ghain"),              false},
    {u"SpeedButton54",  Row::Letters2,      557, 106, 43, 26, u"\u0639",          u"g",      Action::Append, u'\u0639', QT_TRANSLATE_NOOP("keyboard", "ain"),                false},
    {u"SpeedButton55",  Row::Letters2,      601, 104, 43, 26, u"\u0638",          u"Z",      Action::Append, u'\u0638', QT_TRANSLATE_NOOP("keyboard", "zah"),                false},
    {u"SpeedButton56",  Row::Letters2,      644, 104, 43, 26, u"\u0637",          u"T",      Action::Append, u'\u0637', QT_TRANSLATE_NOOP("keyboard", "tah"),                false},

    {u"SpeedButton68",  Row::Letters3,       68, 148, 38, 22, u"\u0649",          u"",       Action::Append, u'\u0649', QT_TRANSLATE_NOOP("keyboard", "alef maksura"),       false},
    {u"SpeedButton65",  Row::Letters3,      108, 148, 43, 22, u"\u0626",          u"",       Action::Append, u'\u0626', QT_TRANSLATE_NOOP("keyboard", "yeh with hamza above"), false},
    {u"SpeedButton64",  Row::Letters3,      157, 148, 43, 22, u"\u0624",          u"",       Action::Append, u'\u0624', QT_TRANSLATE_NOOP("keyboard", "waw with hamza above"), false},
    {u"SpeedButton69",  Row::Letters3,      197, 146, 43, 26, u"\u0629",          u"",       Action::Append, u'\u0629', QT_TRANSLATE_NOOP("keyboard", "teh marbuta"),        true},
    {u"SpeedButton62",  Row::Letters3,      242, 148, 32, 22, u"\u0625",          u"",       Action::Append, u'\u0625', QT_TRANSLATE_NOOP("keyboard", "alef with hamza below"), false},
    {u"SpeedButton63",  Row::Letters3,      280, 148, 40, 22, u"\u0623",          u"",       Action::Append, u'\u0623', QT_TRANSLATE_NOOP("keyboard", "alef with hamza above"), false},
    {u"SpeedButton61",  Row::Letters3,      354, 148, 35, 22, u"\u0671",          u"",       Action::Append, u'\u0622', QT_TRANSLATE_NOOP("keyboard", "alef with madda above"), false},
    {u"SpeedButton8",   Row::Letters3,      392, 148, 36, 22, u"\u0640\u064E",    u"",       Action::Append, u'\u064E', QT_TRANSLATE_NOOP("keyboard", "fatha"),              false},
    {u"SpeedButton5",   Row::Letters3,      429, 148, 36, 22, u"\u0640\u064B",    u"",       Action::Append, u'\u064B', QT_TRANSLATE_NOOP("keyboard", "fathatan"),           false},
    {u"SpeedButton6",   Row::Letters3,      466, 148, 36, 22, u"\u0640\u064F",    u"",       Action::Append, u'\u064F', QT_TRANSLATE_NOOP("keyboard", "damma"),              false},
    {u"SpeedButton3",   Row::Letters3,      503, 148, 36, 22, u"\u0640\u064C",    u"",       Action::Append, u'\u064C', QT_TRANSLATE_NOOP("keyboard", "dammatan"),           false},
    {u"SpeedButton2",   Row::Letters3,      540, 148, 36, 22, u"\u0640\u0651",    u"",       Action::Append, u'\u0651', QT_TRANSLATE_NOOP("keyboard", "shadda"),             false},
    {u"SpeedButton1",   Row::Letters3,      577, 148, 36, 22, u"\u0640\u0652",    u"",       Action::Append, u'\u0652', QT_TRANSLATE_NOOP("keyboard", "sukun"),              false},
    {u"SpeedButton7",   Row::Letters3,      614, 148, 36, 22, u"\u0640\u0650",    u"",       Action::Append, u'\u0650', QT_TRANSLATE_NOOP("keyboard", "kasra"),              false},
    {u"SpeedButton4",   Row::Letters3,      653, 148, 36, 22, u"\u0640\u064D",    u"",       Action::Append, u'\u064D', QT_TRANSLATE_NOOP("keyboard", "kasratan"),           false},

    {u"SpeedButton27",  Row::Punctuation,   287, 189, 43, 26, u"\u061F",          u"",       Action::Append, u'\u061F', QT_TRANSLATE_NOOP("keyboard", "question mark"),      false},
    {u"SpeedButton88",  Row::Punctuation,   332, 188, 44, 23, u"\u061B",          u"",       Action::Append, u'\u061B', QT_TRANSLATE_NOOP("keyboard", "semicolon"),          true},
    {u"SpeedButton84",  Row::Punctuation,   375, 188, 44, 23, u"\u060C",          u"",       Action::Append, u'\u060C', QT_TRANSLATE_NOOP("keyboard", "comma"),              false},
    {u"SpeedButton67",  Row::Punctuation,   423, 186, 43, 26, u"\u0640",          u"",       Action::Append, u'\u0640', QT_TRANSLATE_NOOP("keyboard", "tatweel"),            false},

    {u"SpeedButton25",  Row::Digits,         85, 241, 43, 27, u"\u0660",          u"0",      Action::Append, u'\u0660', QT_TRANSLATE_NOOP("keyboard", "zero"),               false},
    {u"SpeedButton16",  Row::Digits,        134, 239, 43, 27, u"\u0661",          u"1",      Action::Append, u'\u0661', QT_TRANSLATE_NOOP("keyboard", "one"),                false},
    {u"SpeedButton17",  Row::Digits,        178, 239, 43, 27, u"\u0662",          u"2",      Action::Append, u'\u0662', QT_TRANSLATE_NOOP("keyboard", "two"),                false},
    {u"SpeedButton18",  Row::Digits,        222, 239, 43, 27, u"\u0663",          u"3",      Action::Append, u'\u0663', QT_TRANSLATE_NOOP("keyboard", "three"),              false},
    {u"SpeedButton19",  Row::Digits,        266, 239, 43, 27, u"\u0664",          u"4",      Action::Append, u'\u0664', QT_TRANSLATE_NOOP("keyboard", "four"),               false},
    {u"SpeedButton20",  Row::Digits,        309, 239, 43, 27, u"\u0665",          u"5",      Action::Append, u'\u0665', QT_TRANSLATE_NOOP("keyboard", "five"),               false},
    {u"SpeedButton21",  Row::Digits,        352, 239, 43, 27, u"\u0666",          u"6",      Action::Append, u'\u0666', QT_TRANSLATE_NOOP("keyboard", "six"),                false},
    {u"SpeedButton22",  Row::Digits,        397, 239, 43, 27, u"\u0667",          u"7",      Action::Append, u'\u0667', QT_TRANSLATE_NOOP("keyboard", "seven"),              false},
    {u"SpeedButton23",  Row::Digits,        444, 239, 43, 27, u"\u0668",          u"8",      Action::Append, u'\u0668', QT_TRANSLATE_NOOP("keyboard", "eight"),              false},
    {u"SpeedButton24",  Row::Digits,        489, 239, 43, 27, u"\u0669",          u"9",      Action::Append, u'\u0669', QT_TRANSLATE_NOOP("keyboard", "nine"),               false},
    {u"SpeedButton86",  Row::Digits,        535, 243, 40, 23, u"\u066C",          u"",       Action::Append, u'\u066C', QT_TRANSLATE_NOOP("keyboard", "thousands separator"), false},
    {u"SpeedButton85",  Row::Digits,        577, 243, 42, 23, u"\u066B",          u"",       Action::Append, u'\u066B', QT_TRANSLATE_NOOP("keyboard", "decimal separator"),  false},
    {u"SpeedButton90",  Row::Digits,        625, 243, 40, 23, u"\u066A",          u"",       Action::Append, u'\u066A', QT_TRANSLATE_NOOP("keyboard", "percent sign"),       false},
};
// clang-format on
static_assert(std::size(Keys) == 64);

// A cap that is drawn but lies under no key: the seventh of row 3.
struct BlankCap
{
    Row row;
    int pictureLeft, pictureRight; // inclusive
    const char16_t *cap;
};
inline constexpr BlankCap BlankCaps[] = {
    {Row::Letters3, 317, 350, u"\u0622"}, // alef with madda above
};

// The product logo in the lower left of the picture, in picture coordinates. No key covers it.
inline constexpr QRect LogoArea{QPoint(16, 184), QPoint(207, 257)};

// The key of the narrow alef cap reaches this far right of the cap.
inline constexpr int AlefOverhang = 8;

// The key in front at a panel point, or nullptr where no key lies.
const Key *keyAt(QPoint panelPoint);

// The key of that control name, or nullptr.
const Key *findKey(const char16_t *name);

// The key that appends `unit`, or nullptr when none does (tcheh, Latin letters, a null unit).
const Key *keyAppending(char16_t unit);

const RowBand &band(Row row);

// Where the cap outline of a key is drawn, in picture coordinates: the key's rectangle moved into
// the picture and shrunk a little, spanning its row's cap band. The caption keys cover small
// push-button pictures narrower than themselves, and the alef key overhangs its narrow cap.
QRect capRect(const Key &key);

// The outline of a cap under no key, in picture coordinates.
QRect capRect(const BlankCap &cap);

namespace detail {

constexpr bool sameName(const char16_t *a, const char16_t *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool overlap(const Key &a, const Key &b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
           && b.top < a.top + a.height;
}

constexpr bool namesUnique()
{
    for (std::size_t i = 0; i < std::size(Keys); ++i)
        for (std::size_t j = i + 1; j < std::size(Keys); ++j)
            if (sameName(Keys[i].name, Keys[j].name))
                return false;
    return true;
}

// Every key lies inside the picture's part of the panel, left of the search column.
constexpr bool insidePicture()
{
    for (const Key &k : Keys)
        if (k.left < PictureOffset.x() || k.top < PictureOffset.y() || k.width <= 0 || k.height <= 0
            || k.left + k.width > PictureOffset.x() + PictureWidth - 2 || k.top + k.height > PanelHeight - 1)
            return false;
    return true;
}

// Where two keys overlap, exactly one of them is in front, so a click there is never ambiguous.
constexpr bool overlapsSettled()
{
    for (std::size_t i = 0; i < std::size(Keys); ++i)
        for (std::size_t j = i + 1; j < std::size(Keys); ++j)
            if (overlap(Keys[i], Keys[j]) && Keys[i].inFront == Keys[j].inFront)
                return false;
    return true;
}

constexpr bool appendsHaveUnits()
{
    for (const Key &k : Keys)
        if ((k.action == Action::Append) != (k.unit != u'\0'))
            return false;
    return true;
}

// One key per unit, so that a typed letter has one key to light.
constexpr bool unitsUnique()
{
    for (std::size_t i = 0; i < std::size(Keys); ++i)
        for (std::size_t j = i + 1; j < std::size(Keys); ++j)
            if (Keys[i].unit != u'\0' && Keys[i].unit == Keys[j].unit)
                return false;
    return true;
}

} // namespace detail

static_assert(detail::unitsUnique(), "two keys append the same code unit");
static_assert(detail::namesUnique(), "two keys share a control name");
static_assert(detail::insidePicture(), "a key reaches outside the keyboard picture");
static_assert(detail::overlapsSettled(), "two overlapping keys are both in front or both behind");
static_assert(detail::appendsHaveUnits(), "an Append key without a code unit, or a unit on another key");

} // namespace keyboard
