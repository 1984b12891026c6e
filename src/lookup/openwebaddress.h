#pragma once

#include <QString>

#include <functional>

namespace lookup {

// Hands a finished web address to the desktop, which opens it in the default browser.
// Returns at once; the outcome is not looked at.
void OpenWebAddress(const QString &address);

// The seam through which OpenWebAddress reaches the desktop. Tests replace it to record
// addresses instead of starting a browser; an empty function restores the desktop opener.
using Opener = std::function<void(const QString &address)>;
void setOpener(Opener opener);

} // namespace lookup
