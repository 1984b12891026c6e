#pragma once

#include <string>

// On a Unix desktop, whether the toolkit will reach a display. The toolkit, when none of the
// platforms it tries can connect, aborts inside the application's constructor with advice to
// reinstall the program; this asks the same displays first, in the toolkit's order. Returns the
// one line to print (without "kalimora: " and the line break) when none answers, else empty.
std::string unreachableDisplay(int argc, char **argv);
