// Prints where the clickable controls of the main window lie, in the window's client coordinates
// at a scale of 1, so that the end-to-end script can click them with real pointer events. The key
// and look-up rectangles come from their tables; only the places of the panels that hold them are
// written here, as the window's frame fixes them.
//
// One line per control: name group left top width height unit
//   group: the key row or look-up strip, or "frame"; unit: the code unit a key appends, in hex,
//   or "-".

#include "keyboard/keys.h"
#include "lookup/targets.h"

#include <QPoint>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Panelkeyb fills the client area from (0, 0); Panel1 sits at (1, 1) in it and holds Panel5 at
// (0, 168), which holds Panel4 at (561, 1).
constexpr QPoint Panel2Origin{1, 210};
constexpr QPoint Panel3Origin{1, 490};
constexpr QPoint Panel5Origin{1, 1 + 168};
constexpr QPoint Panel4Origin = Panel5Origin + QPoint{561, 1};

struct FrameControl
{
    const char *name;
    QPoint panel;
    QRect box;
};

constexpr FrameControl FrameControls[] = {
    {"BtnActive", Panel4Origin, {70, 4, 156, 31}},       {"Image6", Panel4Origin, {23, 1, 43, 37}},
    {"Image2", Panel4Origin, {232, 1, 43, 37}},          {"SpeedButton102", Panel3Origin, {9, 6, 91, 87}},
    {"SpeedButton103", Panel3Origin, {106, 4, 426, 91}},
};

const char *rowName(keyboard::Row row)
{
    switch (row) {
    case keyboard::Row::Caption:
        return "caption";
    case keyboard::Row::Letters1:
        return "letters1";
    case keyboard::Row::Letters2:
        return "letters2";
    case keyboard::Row::Letters3:
        return "letters3";
    case keyboard::Row::Punctuation:
        return "punctuation";
    case keyboard::Row::Digits:
        return "digits";
    }
    return "?";
}

const char *stripName(lookup::Strip strip)
{
    switch (strip) {
    case lookup::Strip::Flags:
        return "flags";
    case lookup::Strip::SearchColumn:
        return "search";
    case lookup::Strip::BottomTiles:
        return "tiles";
    }
    return "?";
}

// Where the panel a strip's buttons lie in starts; the panel comes from the strip's row.
QPoint stripOrigin(lookup::Strip strip)
{
    const std::u16string_view panel = lookup::stripPicture(strip).panel;
    if (panel == u"Panel5")
        return Panel5Origin;
    if (panel == u"Panel2")
        return Panel2Origin;
    if (panel == u"Panel3")
        return Panel3Origin;
    std::fprintf(stderr, "no origin known for the panel of a strip\n");
    std::exit(1);
}

// The names are ASCII control names; a code unit above 0x7F in one would be a table fault.
void printName(const char16_t *name)
{
    for (; *name; ++name)
        std::putchar(*name < 0x80 ? static_cast<char>(*name) : '?');
}

void printBox(QRect box)
{
    std::printf(" %d %d %d %d", box.left(), box.top(), box.width(), box.height());
}

} // namespace

int main()
{
    for (const keyboard::Key &key : keyboard::Keys) {
        printName(key.name);
        std::printf(" %s", rowName(key.row));
        printBox(key.rect().translated(Panel2Origin));
        if (key.action == keyboard::Action::Append)
            std::printf(" %04X\n", static_cast<unsigned>(key.unit));
        else
            std::printf(" -\n");
    }
    for (const lookup::Target &target : lookup::Targets) {
        printName(target.name);
        std::printf(" %s", stripName(target.strip));
        printBox(QRect(target.left, target.top, target.width, target.height)
                     .translated(stripOrigin(target.strip)));
        std::printf(" -\n");
    }
    for (const FrameControl &control : FrameControls) {
        std::printf("%s frame", control.name);
        printBox(control.box.translated(control.panel));
        std::printf(" -\n");
    }
    return 0;
}
