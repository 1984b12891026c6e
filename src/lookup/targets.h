#pragma once

// Where the look-up buttons lie: the flags over the translation strip, the logos over the search
// column and the tiles over the bottom strip. The window places its buttons from this table and
// the picture generator draws each flag, logo and tile under its button from the same rows.

#include "res/picturetable.h"

#include <QtGlobal>

#include <iterator>

namespace lookup {

enum class Strip {
    Flags,        // over Image3, in Panel5 coordinates
    SearchColumn, // over Image5, in Panel2 coordinates
    BottomTiles,  // over Image4, in Panel3 coordinates
};

struct Target
{
    const char16_t *name; // control name
    Strip strip;
    int left, top, width, height;
    const char16_t *handler; // the action the button runs
    // What is drawn under it. For a logo or a tile it is also what a screen reader calls the
    // button, so it is marked for translation; a flag is called by its language instead.
    const char *what;
};

// clang-format off
inline constexpr Target Targets[] = {
    // name               strip                 left  top   w   h   handler                  drawn under it
    {u"SpeedButton11",  Strip::Flags,            9,   7,  32, 28, u"SpeedButton11Click",  "India"},
    {u"SpeedButton12",  Strip::Flags,           51,   7,  32, 28, u"SpeedButton12Click",  "Iran"},
    {u"SpeedButton101", Strip::Flags,           89,   7,  32, 28, u"SpeedButton101Click", "Turkey"},
    {u"SpeedButton10",  Strip::Flags,          127,   8,  32, 28, u"SpeedButton10Click",  "Russia"},
    {u"SpeedButton14",  Strip::Flags,          174,   7,  32, 28, u"SpeedButton14Click",  "Portugal"},
    {u"SpeedButton100", Strip::Flags,          212,   7,  32, 28, u"SpeedButton100Click", "Germany"},
    {u"SpeedButton99",  Strip::Flags,          252,   7,  32, 28, u"SpeedButton99Click",  "Italy"},
    {u"SpeedButton98",  Strip::Flags,          292,   7,  32, 28, u"SpeedButton98Click",  "Spain"},
    {u"SpeedButton97",  Strip::Flags,          334,   7,  32, 28, u"SpeedButton97Click",  "United Kingdom"},
    {u"SpeedButton96",  Strip::Flags,          372,   7,  32, 28, u"SpeedButton96Click",  "France"},

    {u"SpeedButton46",  Strip::SearchColumn,   731,  24,  50, 31, u"SpeedButton46Click",  QT_TRANSLATE_NOOP("lookup", "web: Bing")},
    {u"SpeedButton28",  Strip::SearchColumn,   780,  24,  50, 31, u"SpeedButton28Click",  QT_TRANSLATE_NOOP("lookup", "web: Yahoo")},
    {u"SpeedButton47",  Strip::SearchColumn,   730,  59,  50, 31, u"SpeedButton47Click",  QT_TRANSLATE_NOOP("lookup", "web: Wikipedia")},
    {u"SpeedButton15",  Strip::SearchColumn,   782,  61,  47, 25, u"SpeedButton93Click",  QT_TRANSLATE_NOOP("lookup", "web: Google")},
    {u"SpeedButton45",  Strip::SearchColumn,   759, 114,  50, 31, u"SpeedButton45Click",  QT_TRANSLATE_NOOP("lookup", "video: Dailymotion")},
    {u"SpeedButton26",  Strip::SearchColumn,   758, 149,  52, 25, u"SpeedButton94Click",  QT_TRANSLATE_NOOP("lookup", "video: YouTube")},
    {u"SpeedButton29",  Strip::SearchColumn,   727, 203,  50, 31, u"SpeedButton29Click",  QT_TRANSLATE_NOOP("lookup", "images: Bing")},
    {u"SpeedButton44",  Strip::SearchColumn,   777, 202,  50, 31, u"SpeedButton44Click",  QT_TRANSLATE_NOOP("lookup", "images: Yahoo")},
    {u"SpeedButton59",  Strip::SearchColumn,   728, 234,  50, 31, u"SpeedButton59Click",  QT_TRANSLATE_NOOP("lookup", "images: Flickr")},

    {u"SpeedButton92",  Strip::BottomTiles,    554,   6,  77, 89, u"SpeedButton92Click",  QT_TRANSLATE_NOOP("lookup", "Facebook")},
    {u"SpeedButton94",  Strip::BottomTiles,    641,   6,  91, 87, u"SpeedButton94Click",  QT_TRANSLATE_NOOP("lookup", "YouTube")},
    {u"SpeedButton93",  Strip::BottomTiles,    740,   6,  91, 87, u"SpeedButton93Click",  QT_TRANSLATE_NOOP("lookup", "Google")},
};
// clang-format on
static_assert(std::size(Targets) == 22);

// Each strip: the panel its buttons are placed in, and the picture under them with the box it
// fills in that panel (stretched to fill it). The window, the picture generator and the tests
// all go from a strip to its panel and picture through this table.
struct StripPicture
{
    Strip strip;
    const char16_t *panel;   // control name of the panel
    const char16_t *control; // control name of the picture
    pictures::Id picture;
    int left, top, width, height;
};

// clang-format off
inline constexpr StripPicture StripPictures[] = {
    // strip                 panel        control     picture                       left top   w    h
    {Strip::Flags,        u"Panel5", u"Image3", pictures::Id::Flags,          1,   1, 560,  39},
    {Strip::SearchColumn, u"Panel2", u"Image5", pictures::Id::SearchColumn, 727,   1, 110, 278},
    {Strip::BottomTiles,  u"Panel3", u"Image4", pictures::Id::BottomTiles,  554,   5, 284,  89},
};
// clang-format on
static_assert(std::size(StripPictures) == 3);

constexpr const StripPicture &stripPicture(Strip strip)
{
    for (const StripPicture &s : StripPictures) {
        if (s.strip == strip)
            return s;
    }
    return StripPictures[0]; // every strip has its row (checked below)
}

constexpr bool everyStripHasItsRow()
{
    for (Strip strip : {Strip::Flags, Strip::SearchColumn, Strip::BottomTiles}) {
        if (stripPicture(strip).strip != strip)
            return false;
    }
    return true;
}
static_assert(everyStripHasItsRow(), "a strip has no row in StripPictures");

} // namespace lookup
