#pragma once

// Where the look-up buttons lie: the flags over the translation strip, the logos over the search
// column and the tiles over the bottom strip. The window places its buttons from this table and
// the picture generator draws each flag, logo and tile under its button from the same rows.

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
    const char *what;        // what is drawn under it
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

    {u"SpeedButton46",  Strip::SearchColumn,   731,  24,  50, 31, u"SpeedButton46Click",  "web: Bing"},
    {u"SpeedButton28",  Strip::SearchColumn,   780,  24,  50, 31, u"SpeedButton28Click",  "web: Yahoo"},
    {u"SpeedButton47",  Strip::SearchColumn,   730,  59,  50, 31, u"SpeedButton47Click",  "web: Wikipedia"},
    {u"SpeedButton15",  Strip::SearchColumn,   782,  61,  47, 25, u"SpeedButton93Click",  "web: Google"},
    {u"SpeedButton45",  Strip::SearchColumn,   759, 114,  50, 31, u"SpeedButton45Click",  "video: Dailymotion"},
    {u"SpeedButton26",  Strip::SearchColumn,   758, 149,  52, 25, u"SpeedButton94Click",  "video: YouTube"},
    {u"SpeedButton29",  Strip::SearchColumn,   727, 203,  50, 31, u"SpeedButton29Click",  "images: Bing"},
    {u"SpeedButton44",  Strip::SearchColumn,   777, 202,  50, 31, u"SpeedButton44Click",  "images: Yahoo"},
    {u"SpeedButton59",  Strip::SearchColumn,   728, 234,  50, 31, u"SpeedButton59Click",  "images: Flickr"},

    {u"SpeedButton92",  Strip::BottomTiles,    554,   6,  77, 89, u"SpeedButton92Click",  "Facebook"},
    {u"SpeedButton94",  Strip::BottomTiles,    641,   6,  91, 87, u"SpeedButton94Click",  "YouTube"},
    {u"SpeedButton93",  Strip::BottomTiles,    740,   6,  91, 87, u"SpeedButton93Click",  "Google"},
};
// clang-format on
static_assert(std::size(Targets) == 22);

// Where the pictures under the targets lie in their panels, and the size they are drawn at.
struct StripPicture
{
    Strip strip;
    int left, top, width, height; // box in the panel, the picture stretched to fill it
    int pictureWidth, pictureHeight;
};

inline constexpr StripPicture StripPictures[] = {
    {Strip::Flags, 1, 1, 560, 39, 1221, 81},
    {Strip::SearchColumn, 727, 1, 110, 278, 200, 500},
    {Strip::BottomTiles, 554, 5, 284, 89, 355, 85},
};

} // namespace lookup
