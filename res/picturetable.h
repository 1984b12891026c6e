#pragma once

// Every picture of the two windows, one row each: its file among the resources
// (":/pictures/<file>"), the size it is drawn and shown at, the form it is stored in, what it is
// drawn from and who shows it. tools/draw_pictures draws each row, res/CMakeLists.txt embeds the
// files the rows name (it reads them from this file, so keep one row to a line), and the windows
// load their pictures by id.

#include <iterator>

namespace pictures {

enum class Id {
    Keyboard,
    Flags,
    SearchColumn,
    BottomTiles,
    Heart,
    QuestionMark,
    ActiveGlyph,
    NotActiveGlyph,
    AboutGlyph,
    MakerBanner,
    Emblem,
    AboutBanner,
    Icon,
    LargeIcon,
};

enum class Format {
    Jpeg,
    ProgressiveJpeg, // the large ones: a coarse picture shows while the rest arrives
    Png,
    Bmp, // 24 bits; a button glyph's bottom-left pixel is the colour made transparent
};

struct Picture
{
    Id id;
    const char *file;
    int width, height;
    Format format;
    bool twice;            // also drawn at twice the size, as <name>@2x, for screens scaled by 2
    const char *drawnFrom; // the table its parts come from, if any
    const char *shownBy;
};

// clang-format off
inline constexpr Picture Pictures[] = {
    // id                   file               w     h   format                   @2x    drawn from                          shown by
    {Id::Keyboard,       "keyboard.jpg",     728, 276, Format::ProgressiveJpeg, true,  "keyboard::Keys",                   "main window, Image1"},
    {Id::Flags,          "flags.png",       1221,  81, Format::Png,             true,  "lookup::Targets, Strip::Flags",    "main window, Image3"},
    {Id::SearchColumn,   "search.jpg",       200, 500, Format::ProgressiveJpeg, true,  "lookup::Targets, Strip::SearchColumn", "main window, Image5"},
    {Id::BottomTiles,    "tiles.bmp",        355,  85, Format::Bmp,             true,  "lookup::Targets, Strip::BottomTiles", "main window, Image4"},
    {Id::Heart,          "heart.jpg",         48,  48, Format::Jpeg,            true,  "",                                 "main window, Image2"},
    {Id::QuestionMark,   "question.jpg",      41,  41, Format::Jpeg,            true,  "",                                 "main window, Image6"},
    {Id::ActiveGlyph,    "active.bmp",        31,  31, Format::Bmp,             true,  "",                                 "main window, BtnActive"},
    {Id::NotActiveGlyph, "notactive.bmp",     32,  32, Format::Bmp,             true,  "",                                 "main window, BtnNotActive"},
    {Id::AboutGlyph,     "about.bmp",         48,  48, Format::Bmp,             true,  "",                                 "main window, SpeedButton102"},
    {Id::MakerBanner,    "banner.bmp",       430,  90, Format::Bmp,             true,  "",                                 "main window, SpeedButton103"},
    {Id::Emblem,         "emblem.jpg",       204, 204, Format::Jpeg,            true,  "",                                 "about box, Image1"},
    {Id::AboutBanner,    "aboutbanner.jpg",  430,  83, Format::Jpeg,            true,  "",                                 "about box, Image2"},
    {Id::Icon,           "icon.png",          48,  48, Format::Png,             false, "",                                 "window icon; desktop and Windows icon"},
    {Id::LargeIcon,      "icon-256.png",     256, 256, Format::Png,             false, "",                                 "desktop icon"},
};
// clang-format on
static_assert(std::size(Pictures) == 14);

constexpr const Picture &picture(Id id)
{
    for (const Picture &p : Pictures) {
        if (p.id == id)
            return p;
    }
    // Reached only for an id without a row, which the check below refuses at compile time.
    return Pictures[0];
}

constexpr bool everyIdHasOneRow()
{
    for (int id = 0; id <= int(Id::LargeIcon); ++id) {
        int rows = 0;
        for (const Picture &p : Pictures)
            rows += int(p.id) == id;
        if (rows != 1)
            return false;
    }
    return true;
}
static_assert(everyIdHasOneRow(), "a picture id has no row, or several");

} // namespace pictures
