#include "app/display.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <dlfcn.h>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// The value of `-name value` (or `--name value`) on the command line, as the toolkit reads it.
std::string argument(int argc, char **argv, std::string_view name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg.size() == name.size() + 1 && arg.front() == '-' && arg.substr(1) == name)
            return argv[i + 1];
    }
    return {};
}

// The platforms the toolkit (Qt 6.4) tries, in order: -platform, else QT_QPA_PLATFORM, else
// Wayland then X11 when a Wayland session is announced, else X11 alone. Each may carry options
// after a colon, which do not change the display it connects to.
std::vector<std::string> platformsTried(int argc, char **argv)
{
    std::string names = argument(argc, argv, "platform");
    if (names.empty())
        names = environment("QT_QPA_PLATFORM");
    if (names.empty()) {
        const bool wayland =
            !environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland";
        names = wayland ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> platforms;
    std::string_view rest = names;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view entry = rest.substr(0, end);
        platforms.emplace_back(entry.substr(0, entry.find(':')));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return platforms;
}

// The libraries are opened, not linked: the program itself needs neither, only the toolkit's
// platform plugin for the display in use does, and a missing library means that plugin cannot
// load either.
void *library(const char *name)
{
    return dlopen(name, RTLD_LAZY | RTLD_LOCAL);
}

bool xReachable(const std::string &display)
{
    void *xcb = library("libxcb.so.1");
    if (!xcb)
        return false;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool reachable = false;
    if (connect && hasError && disconnect) {
        // An xcb connection object is returned even on failure and must be released.
        void *connection = connect(display.empty() ? nullptr : display.c_str(), nullptr);
        reachable = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return reachable;
}

bool waylandReachable()
{
    // A socket handed over by the compositor can be taken only once, and it is the toolkit's.
    if (!environment("WAYLAND_SOCKET").empty())
        return true;
    void *client = library("libwayland-client.so.0");
    if (!client)
        return false;
    using Connect = void *(*)(const char *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(dlsym(client, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(client, "wl_display_disconnect"));
    bool reachable = false;
    if (connect && disconnect) {
        // No name: the library then reads WAYLAND_DISPLAY (or takes "wayland-0") as the toolkit does.
        if (void *display = connect(nullptr)) {
            reachable = true;
            disconnect(display);
        }
    }
    dlclose(client);
    return reachable;
}

#endif

} // namespace

std::vector<DisplayTried> unreachableDisplays(int argc, char **argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    std::vector<DisplayTried> tried;
    for (const std::string &platform : platformsTried(argc, argv)) {
        if (platform == "xcb") {
            std::string display = argument(argc, argv, "display");
            if (display.empty())
                display = environment("DISPLAY");
            if (xReachable(display))
                return {};
            tried.push_back({DisplayTried::X, display});
        } else if (platform.starts_with("wayland")) {
            if (waylandReachable())
                return {};
            tried.push_back({DisplayTried::Wayland, environment("WAYLAND_DISPLAY")});
        } else {
            // Other platforms (offscreen, vnc, eglfs...) have no display to ask for.
            return {};
        }
    }
    return tried;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return {};
#endif
}

QString unreachableDisplayLine(const std::vector<DisplayTried> &tried)
{
    QString displays;
    for (const DisplayTried &display : tried) {
        const QString name = QString::fromLocal8Bit(display.name);
        QString what;
        if (display.kind == DisplayTried::X) {
            what = name.isEmpty()
                       ? QCoreApplication::translate("display", "an X display (DISPLAY is not set)")
                       : QCoreApplication::translate("display", "the X display \"%1\"").arg(name);
        } else {
            what = name.isEmpty()
                       ? QCoreApplication::translate(
                           "display", "the Wayland display \"wayland-0\" (WAYLAND_DISPLAY is not set)")
                       : QCoreApplication::translate("display", "the Wayland display \"%1\"").arg(name);
        }
        displays = displays.isEmpty()
                       ? what
                       //: Joins the displays tried, each with its article: "the Wayland display
                       //: "wayland-0" or to the X display ":1"".
                       : QCoreApplication::translate("display", "%1 or to %2").arg(displays, what);
    }
    return QCoreApplication::translate("display", "cannot connect to %1").arg(displays);
}
