#include "lookup/openwebaddress.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#else
#include <QProcess>
#endif

namespace lookup {
namespace {

// The address goes to the desktop exactly as built: QUrl and QDesktopServices would re-encode
// it (the Arabic letters among others), so neither is used.
void openWithDesktop(const QString &address)
{
#ifdef Q_OS_WIN
    ShellExecuteW(nullptr, L"OPEN", reinterpret_cast<const wchar_t *>(address.utf16()), L"", L"",
                  SW_SHOWNORMAL);
#else
    // One argument, no shell: nothing in the address is interpreted on the way.
    QProcess::startDetached(QStringLiteral("xdg-open"), {address});
#endif
}

Opener &currentOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

bool canOpen(QStringView address)
{
#ifdef Q_OS_WIN
    return address.size() <= LongestAddress;
#else
    return address.toUtf8().size() <= LongestAddress;
#endif
}

void setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

void OpenWebAddress(const QString &address)
{
    if (currentOpener())
        currentOpener()(address);
    else
        openWithDesktop(address);
}

} // namespace lookup
