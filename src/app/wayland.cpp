#include "app/wayland.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef KALIMORA_WAYLAND_RAW_REQUEST
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <dlfcn.h>
#include <string_view>
#endif

using namespace Qt::StringLiterals;

namespace {

// Wayland, with the toolkit's own title bar (Qt 6.4's bradient decoration, used where the
// compositor draws none: GNOME, Weston): its maximise button is always there and turns straight
// into xdg_toplevel.set_maximized, whatever the window's size limits. The compositor then asks
// for the whole screen; the toolkit keeps the fixed size, and a compositor that checks the size
// of a maximised window (Weston) ends the connection with a protocol error, losing the text.
// The request cannot be stopped before it leaves, but it can be taken back at once: the same
// call that sends it announces the new state, and an unset_maximized sent from there reaches the
// compositor before it has answered, so no maximised state is ever applied. The toolkit has no
// call for that (it only sends what differs from the state it last applied), hence the raw
// request on its xdg_toplevel.
class MaximizeRefusal : public QObject
{
    // Without its own meta-object, finding it among the window's children would match any child.
    Q_OBJECT
public:
    explicit MaximizeRefusal(QWindow *window)
        : QObject(window)
    {
        connect(window, &QWindow::windowStateChanged, this, [window] {
            if (!(window->windowStates() & Qt::WindowMaximized))
                return;
            unsetMaximized(window);
            // Also back in the toolkit's record, so that the title bar draws no "restore" button
            // and the next press asks to maximise again, to be refused again.
            window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
        });
    }

private:
    static void unsetMaximized(QWindow *window);
};

#ifdef KALIMORA_WAYLAND_RAW_REQUEST

// The toolkit's private platform interface changes between minor versions: the raw request is
// only made when the running Qt is the one it was built and checked against. Any other leaves
// the toolkit's record corrected but sends nothing.
bool runningTheQtBuiltAgainst()
{
    static const bool same = [] {
        const std::string_view running = qVersion();
        constexpr std::string_view built = QT_VERSION_STR;
        const std::string_view minor = built.substr(0, built.rfind('.') + 1);
        return running.substr(0, minor.size()) == minor;
    }();
    return same;
}

void MaximizeRefusal::unsetMaximized(QWindow *window)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"_s) || !runningTheQtBuiltAgainst())
        return;
    constexpr std::uint32_t XdgToplevelUnsetMaximized = 10; // request number in xdg-shell
    using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);
    using Flush = int (*)(void *display);
    // The Wayland client library is already loaded by the toolkit's plugin; only found, not loaded.
    static void *const client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    static const auto marshal =
        client ? reinterpret_cast<Marshal>(dlsym(client, "wl_proxy_marshal")) : nullptr;
    static const auto flush = client ? reinterpret_cast<Flush>(dlsym(client, "wl_display_flush")) : nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr;
    if (!toplevel || !marshal)
        return;
    marshal(toplevel, XdgToplevelUnsetMaximized);
    // Sent at once, not with the main thread's next batch: the toolkit's frame thread flushes the
    // connection whenever it wakes, so the maximise request may already have left on its own.
    // The compositor then answers it with a maximised configure unless the take-back follows
    // close behind; acknowledged and drawn at the fixed size before the take-back's own
    // configure comes, that state ends the connection.
    void *display = native->nativeResourceForIntegration("wl_display");
    if (display && flush)
        flush(display);
}

#else

// Built without the platform interface (another Qt than the one this was written for, or no
// Wayland at all): the toolkit's record is corrected, and a compositor that checks the size of
// a maximised window may still end the connection.
void MaximizeRefusal::unsetMaximized(QWindow *window)
{
    Q_UNUSED(window);
}

#endif

} // namespace

namespace wayland {

bool hasMaximizeRefusal(const QWindow *window)
{
    return window && window->findChild<MaximizeRefusal *>(QString(), Qt::FindDirectChildrenOnly);
}

bool installMaximizeRefusal(QWindow *window)
{
    if (!window || hasMaximizeRefusal(window))
        return false;
    new MaximizeRefusal(window);
    return true;
}

} // namespace wayland

void refuseMaximize(QWidget *widget)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"_s))
        return;
    // One per native window: a window destroyed and created again gets a new one.
    wayland::installMaximizeRefusal(widget->windowHandle());
}

#include "wayland.moc"
