#include "app/wayland.h"

#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>

#ifdef KALIMORA_WAYLAND_RAW_REQUEST
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#endif

using namespace Qt::StringLiterals;

// Wayland, with the toolkit's own title bar (Qt 6.4's bradient decoration, used where the
// compositor draws none: GNOME, Weston): its maximise button is always there and turns straight
// into xdg_toplevel.set_maximized, whatever the window's size limits. The compositor then asks
// for the whole screen; the toolkit keeps the fixed size, and a compositor that checks the size
// of a maximised window (Weston) ends the connection with a protocol error, losing the text.
//
// Where it can, the program holds that request back before it leaves (the request filter
// below), so the compositor never hears of it. Elsewhere it takes the request back at once: the
// same call that sends it announces the new state, and an unset_maximized sent from there
// usually reaches the compositor before it has answered. Usually only: the toolkit's frame
// thread flushes the connection whenever it wakes, and may send the maximise request alone.

namespace {

#ifdef KALIMORA_WAYLAND_RAW_REQUEST

// The toolkit's private platform interface changes between minor versions: it is only used when
// the running Qt is the one it was built and checked against. Any other leaves the toolkit's
// record corrected but sends nothing.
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

void *toplevelOf(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr;
}

// The Wayland client library is already loaded by the toolkit's plugin; only found, not loaded.
void *waylandClientFunction(const char *name)
{
    static void *const client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return client ? dlsym(client, name) : nullptr;
}

#endif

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
            if (!wayland::holdsRequestsBack())
                takeBack(window);
            // Also back in the toolkit's record, so that the title bar draws no "restore" button
            // and the next press asks to maximise again, to be refused again.
            window->setWindowStates(window->windowStates() & ~Qt::WindowMaximized);
        });
    }

private:
    static void takeBack(QWindow *window);
};

#ifdef KALIMORA_WAYLAND_RAW_REQUEST

// The toolkit has no call for the take-back (it only sends what differs from the state it last
// applied), hence the raw request on its xdg_toplevel.
void MaximizeRefusal::takeBack(QWindow *window)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"_s) || !runningTheQtBuiltAgainst())
        return;
    constexpr std::uint32_t XdgToplevelUnsetMaximized = 10; // request number in xdg-shell
    using Marshal = void (*)(void *proxy, std::uint32_t opcode, ...);
    using Flush = int (*)(void *display);
    static const auto marshal = reinterpret_cast<Marshal>(waylandClientFunction("wl_proxy_marshal"));
    static const auto flush = reinterpret_cast<Flush>(waylandClientFunction("wl_display_flush"));
    void *toplevel = toplevelOf(window);
    if (!toplevel || !marshal)
        return;
    marshal(toplevel, XdgToplevelUnsetMaximized);
    // Sent at once, not with the main thread's next batch, to follow the maximise request as
    // closely as the toolkit's frame thread allows.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    void *display = native->nativeResourceForIntegration("wl_display");
    if (display && flush)
        flush(display);
}

#else

// Built without the platform interface (another Qt than the one this was written for, or no
// Wayland at all): the toolkit's record is corrected, and a compositor that checks the size of
// a maximised window may still end the connection.
void MaximizeRefusal::takeBack(QWindow *window)
{
    Q_UNUSED(window);
}

#endif

} // namespace

#ifdef KALIMORA_WAYLAND_REQUEST_FILTER

// The request filter. Every request of the process leaves through wl_proxy_marshal_flags(proxy,
// opcode, interface, version, flags, ...) of the Wayland client library, which the toolkit's
// plugins reach by name: the program, linked to export a function of that name, stands in for
// it. The stand-in asks kalimora_wayland_route where the call goes, and jumps there with every
// argument register and the stack as the caller left them, so that the request's arguments,
// however many and of whatever kind, are handed on untouched: to the library's own function, or
// to one that sends nothing. Written for x86-64 (System V calling convention); seven registers
// pushed keep the stack aligned for the call.
extern "C" {
void wl_proxy_marshal_flags();
[[gnu::visibility("hidden")]] void *kalimora_wayland_route(void *proxy, std::uint32_t opcode) noexcept;
}

asm(R"(
        .pushsection .text
        .p2align 4
        .globl  wl_proxy_marshal_flags
        .type   wl_proxy_marshal_flags, @function
wl_proxy_marshal_flags:
        .cfi_startproc
        endbr64
        pushq   %rdi
        .cfi_adjust_cfa_offset 8
        pushq   %rsi
        .cfi_adjust_cfa_offset 8
        pushq   %rdx
        .cfi_adjust_cfa_offset 8
        pushq   %rcx
        .cfi_adjust_cfa_offset 8
        pushq   %r8
        .cfi_adjust_cfa_offset 8
        pushq   %r9
        .cfi_adjust_cfa_offset 8
        pushq   %rax
        .cfi_adjust_cfa_offset 8
        call    kalimora_wayland_route
        movq    %rax, %r11
        popq    %rax
        .cfi_adjust_cfa_offset -8
        popq    %r9
        .cfi_adjust_cfa_offset -8
        popq    %r8
        .cfi_adjust_cfa_offset -8
        popq    %rcx
        .cfi_adjust_cfa_offset -8
        popq    %rdx
        .cfi_adjust_cfa_offset -8
        popq    %rsi
        .cfi_adjust_cfa_offset -8
        popq    %rdi
        .cfi_adjust_cfa_offset -8
        jmp     *%r11
        .cfi_endproc
        .size   wl_proxy_marshal_flags, .-wl_proxy_marshal_flags
        .popsection
)");

namespace {

constexpr std::uint32_t XdgToplevelSetMaximized = 9; // request number in xdg-shell

// What a held-back request returns: the proxy of the object it would have made, and a maximise
// request makes none.
void *heldBack(void *, std::uint32_t, const void *, std::uint32_t, std::uint32_t, ...)
{
    return nullptr;
}

struct WaylandClient
{
    void *marshalFlags;
    const char *(*className)(void *proxy);
};

// Found in the library itself, since by name the program's stand-in is found first. Whoever
// calls the stand-in has the library loaded.
const WaylandClient &waylandClient()
{
    static const WaylandClient client = [] {
        WaylandClient found{
            waylandClientFunction("wl_proxy_marshal_flags"),
            reinterpret_cast<const char *(*)(void *)>(waylandClientFunction("wl_proxy_get_class"))};
        if (!found.marshalFlags || !found.className) {
            std::fputs("kalimora: the Wayland client library is not where its caller was\n", stderr);
            std::abort();
        }
        return found;
    }();
    return client;
}

// The toolkit asks for maximising on its interface thread, where its windows may be read.
bool toplevelOfARefusingWindow(void *toplevel)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread() || !runningTheQtBuiltAgainst())
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [toplevel](QWindow *window) {
        return window->handle() && wayland::hasMaximizeRefusal(window) && toplevelOf(window) == toplevel;
    });
}

std::atomic<wayland::ToplevelQuestion> refusesMaximize{&toplevelOfARefusingWindow};

} // namespace

void *kalimora_wayland_route(void *proxy, std::uint32_t opcode) noexcept
{
    const WaylandClient &client = waylandClient();
    if (opcode == XdgToplevelSetMaximized && std::strcmp(client.className(proxy), "xdg_toplevel") == 0
        && refusesMaximize.load()(proxy))
        return reinterpret_cast<void *>(&heldBack);
    return client.marshalFlags;
}

#endif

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

bool holdsRequestsBack()
{
#ifdef KALIMORA_WAYLAND_REQUEST_FILTER
    // The stand-in works only where the toolkit's plugins find it before the library's own: the
    // program has to export it.
    static const bool exported =
        dlsym(RTLD_DEFAULT, "wl_proxy_marshal_flags") == reinterpret_cast<void *>(&wl_proxy_marshal_flags);
    return exported;
#else
    return false;
#endif
}

ToplevelQuestion setMaximizeRefusedFor(ToplevelQuestion refuses)
{
#ifdef KALIMORA_WAYLAND_REQUEST_FILTER
    return refusesMaximize.exchange(refuses);
#else
    Q_UNUSED(refuses);
    return nullptr;
#endif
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
