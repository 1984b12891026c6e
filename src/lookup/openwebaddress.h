#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace lookup {

#ifdef Q_OS_WIN
// ShellExecuteW puts the address into the command line of the browser it starts, and a command
// line holds at most 32,767 UTF-16 code units, its terminating null included. The browser's own
// path and options share that room, so a shorter address can still fail: that launch fails as
// any other does, and is ignored. An Arabic letter is one code unit: about 32,700 of them.
inline constexpr qsizetype LongestAddress = 32'766;
#else
// xdg-open is started with the address as one argument, and hands it on as one argument in turn;
// Linux takes at most 128 KiB for one argument (MAX_ARG_STRLEN, 32 pages of 4 KiB), its
// terminating null included. Counted in the bytes of the argument, the address in UTF-8, where an
// Arabic letter (sent as it is) takes 2: about 65,500 Arabic letters.
inline constexpr qsizetype LongestAddress = 131'071;
#endif

// Whether `address` is short enough for the desktop to be handed it at all (LongestAddress).
bool canOpen(QStringView address);

// Hands a finished web address to the desktop, which opens it in the default browser.
// Returns at once; the outcome is not looked at.
void OpenWebAddress(const QString &address);

// The seam through which OpenWebAddress reaches the desktop. Tests replace it to record
// addresses instead of starting a browser; an empty function restores the desktop opener.
using Opener = std::function<void(const QString &address)>;
void setOpener(Opener opener);

} // namespace lookup
