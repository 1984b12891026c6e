#pragma once

#include <QString>

#include <string>
#include <vector>

// A display that the toolkit would try to connect to.
struct DisplayTried
{
    enum Kind { X, Wayland } kind;
    std::string name; // from -display, DISPLAY or WAYLAND_DISPLAY; empty when none is set
};

// On a Unix desktop, whether the toolkit will reach a display. The toolkit, when none of the
// platforms it tries can connect, aborts inside the application's constructor with advice to
// reinstall the program; this asks the same displays first, in the toolkit's order. Returns
// those it tried when none answers, else nothing (also for a platform that needs no display).
std::vector<DisplayTried> unreachableDisplays(int argc, char **argv);

// The one line that says so (without "kalimora: " and the line break), in the language of the
// installed catalog.
QString unreachableDisplayLine(const std::vector<DisplayTried> &tried);
