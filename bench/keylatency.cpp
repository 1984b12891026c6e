// What a person feels of one key: the time from the key press to the changed pixels, for the real
// program beside a bare Qt text edit, in one X server.
//
//   keylatency LABEL KEYS REAL_WINDOW BARE_WINDOW
//   keylatency --load WINDOW clear|paste
//
// --load empties the window's text (Ctrl+A, Backspace) and, with "paste", pastes the clipboard
// (Ctrl+V), then waits until the window has drawn the result and gone quiet.
//
// Both windows must be shown and their texts loaded (keylatency.sh does it). For each of KEYS
// rounds, and for each program in turn (the order alternates from round to round), the window is
// given the X input focus, the tool waits until it has drawn everything that the focus change
// caused, sends a key through the XTest extension (to the program "b", which it turns into beh; to
// the bare edit a key that types beh itself) and takes the time until the X Damage
// extension reports drawing in the text area, and, for the real program, on the beh key it lights.
// The real program's next key waits until the light is out, so that a fading light is never taken
// for the new one.
//
// Prints one line: LABEL, then for the real program and the bare edit the median and 95th
// percentile in milliseconds, then the lit key's median and 95th percentile, and how many keys lit
// within one 60 Hz frame of the text's change.

#include "keyboard/keys.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Box
{
    int x, y, w, h;
    bool meets(const xcb_rectangle_t &r) const
    {
        return r.x < x + w && x < r.x + r.width && r.y < y + h && y < r.y + r.height;
    }
};

// Where Memo1 and the beh key lie in the main window: Panel1 at (1, 1), Memo1 filling its top
// 168 rows; Panel2 at (1, 210) holds the keys in its own coordinates.
constexpr Box RealText{1, 1, 838, 168};
Box behKey()
{
    const keyboard::Key *key = keyboard::keyAppending(u'\u0628');
    return {1 + key->left, 210 + key->top, key->width, key->height};
}
// The bare edit fills its window.
constexpr Box BareText{0, 0, 838, 168};

// The blinking caret redraws a strip 8 pixels wide (the caret and its margins); a typed letter
// redraws its line or more.
bool caretOnly(const xcb_rectangle_t &r)
{
    return r.width <= 10;
}

struct Damage
{
    xcb_window_t window;
    xcb_rectangle_t area;
    double at;
};

class Display
{
public:
    Display()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            fail("cannot connect to the X server");
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
        const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c, &xcb_test_id);
        if (!damage || !damage->present || !xtest || !xtest->present)
            fail("the X server lacks the Damage or the XTest extension");
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        loadKeyboard();
    }
    ~Display() { xcb_disconnect(c); }

    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "keylatency: %s\n", what);
        std::exit(1);
    }

    void watch(xcb_window_t window)
    {
        const xcb_damage_damage_t d = xcb_generate_id(c);
        xcb_void_cookie_t cookie =
            xcb_damage_create_checked(c, d, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        if (xcb_generic_error_t *error = xcb_request_check(c, cookie)) {
            free(error);
            fail("cannot watch a window for damage (wrong window id?)");
        }
    }

    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    xcb_keycode_t keycode(uint32_t keysym, bool required = true) const
    {
        for (std::size_t i = 0; i < keysyms.size(); ++i)
            if (keysyms[i] == keysym)
                return xcb_keycode_t(minKeycode + i / perKeycode);
        if (required)
            fail("a key the tool needs is not on the X keyboard map");
        return 0;
    }

    // A key of the keyboard that types `keysym`: one with no symbols of its own is given it. The
    // bare edit then gets the same Arabic letter as the program makes of "b", so both draw the
    // same glyph.
    xcb_keycode_t spareKeyFor(xcb_keysym_t keysym)
    {
        for (std::size_t i = 0; i < keysyms.size(); i += perKeycode) {
            if (std::any_of(keysyms.begin() + long(i), keysyms.begin() + long(i + perKeycode),
                            [](xcb_keysym_t k) { return k != 0; }))
                continue;
            const xcb_keycode_t code = xcb_keycode_t(minKeycode + i / perKeycode);
            xcb_change_keyboard_mapping(c, 1, code, 1, &keysym);
            xcb_flush(c);
            keysyms[i] = keysym;
            return code;
        }
        fail("no spare key on the X keyboard map");
    }

    void press(xcb_keycode_t code)
    {
        xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    void release(xcb_keycode_t code)
    {
        xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    void tap(xcb_keycode_t code)
    {
        press(code);
        release(code);
        xcb_flush(c);
    }
    void chord(xcb_keycode_t modifier, xcb_keycode_t code)
    {
        press(modifier);
        press(code);
        release(code);
        release(modifier);
        xcb_flush(c);
    }

    // The next damage, or nothing once `deadline` has passed.
    std::optional<Damage> next(double deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
                const double at = nowMs();
                std::optional<Damage> found;
                if ((event->response_type & 0x7f) == damageEvent) {
                    const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                    found = Damage{d->drawable, d->area, at};
                    if (std::getenv("KEYLATENCY_TRACE"))
                        std::fprintf(stderr, "%.1f %x %d,%d %dx%d\n", at, d->drawable, d->area.x, d->area.y,
                                     d->area.width, d->area.height);
                }
                free(event);
                if (found)
                    return found;
            }
            if (xcb_connection_has_error(c))
                fail("the X connection broke");
            const double left = deadline - nowMs();
            if (left <= 0)
                return std::nullopt;
            pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&pfd, 1, int(left) + 1);
        }
    }

    // Waits until `window` has drawn nothing in `box` but the caret for `quietMs`.
    void settle(xcb_window_t window, Box box, double quietMs, double timeoutMs = 120000)
    {
        const double giveUp = nowMs() + timeoutMs;
        double quietSince = nowMs();
        while (nowMs() - quietSince < quietMs) {
            if (nowMs() > giveUp)
                fail("a window never stopped drawing");
            const std::optional<Damage> d = next(quietSince + quietMs);
            if (d && d->window == window && box.meets(d->area) && !caretOnly(d->area))
                quietSince = d->at;
        }
    }

private:
    void loadKeyboard()
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        minKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *map = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
        if (!map)
            fail("cannot read the keyboard map");
        perKeycode = map->keysyms_per_keycode;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        free(map);
    }

public:
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;

private:
    uint8_t damageEvent = 0;
    int minKeycode = 0;
    int perKeycode = 1;
    std::vector<xcb_keysym_t> keysyms;
};

struct Program
{
    const char *name;
    xcb_window_t window;
    Box text;
    std::optional<Box> key; // the key that lights, for the real program
    std::vector<double> textMs, keyMs;
    double lastKeyAt = 0;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--load") == 0) {
        const xcb_window_t window = xcb_window_t(std::strtoul(argv[2], nullptr, 0));
        const bool paste = std::strcmp(argv[3], "paste") == 0;
        Display x;
        x.watch(window);
        x.focus(window);
        // Both programs' text areas start at the window's top-left corner.
        const Box text{0, 0, 840, 170};
        x.settle(window, text, 300);
        const xcb_keycode_t control = x.keycode(0xffe3); // Control_L
        x.chord(control, x.keycode('a'));
        x.tap(x.keycode(0xff08)); // BackSpace
        if (paste)
            x.chord(control, x.keycode('v'));
        // An empty text cleared again draws nothing; otherwise the change is awaited first.
        for (;;) {
            const std::optional<Damage> d = x.next(nowMs() + (paste ? 120000 : 1000));
            if (!d) {
                if (paste)
                    Display::fail("the pasted text was never drawn");
                break;
            }
            if (d->window == window && text.meets(d->area) && !caretOnly(d->area))
                break;
        }
        x.settle(window, text, 1000);
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: keylatency LABEL KEYS REAL_WINDOW BARE_WINDOW\n");
        return 2;
    }
    const char *label = argv[1];
    const int keys = std::atoi(argv[2]);
    Program real{"real", xcb_window_t(std::strtoul(argv[3], nullptr, 0)), RealText, behKey(), {}, {}};
    Program bare{"bare", xcb_window_t(std::strtoul(argv[4], nullptr, 0)), BareText, std::nullopt, {}, {}};

    Display x;
    x.watch(real.window);
    x.watch(bare.window);
    const xcb_keycode_t b = x.keycode('b');
    constexpr xcb_keysym_t ArabicBeh = 0x5c8;
    const xcb_keycode_t beh = x.keycode(ArabicBeh, false) ? x.keycode(ArabicBeh) : x.spareKeyFor(ArabicBeh);
    // Time for the programs to take in the new keyboard map.
    x.settle(real.window, real.text, 300);

    int keyWithinFrame = 0;
    for (int round = 0; round < keys; ++round) {
        Program *order[2] = {&real, &bare};
        if (round % 2)
            std::swap(order[0], order[1]);
        for (Program *p : order) {
            x.focus(p->window);
            x.settle(p->window, p->text, 100);
            if (p->key) {
                // The last light out before the next key, so that the key's first drawing after
                // the press is the new light and not a frame of the old one fading.
                const double dark = p->lastKeyAt + 400;
                if (nowMs() < dark)
                    x.settle(p->window, *p->key, dark - nowMs());
                x.settle(p->window, *p->key, 50);
            }

            const double sent = nowMs();
            p->lastKeyAt = sent;
            x.tap(p->key ? b : beh);
            std::optional<double> textAt, keyAt;
            const double deadline = sent + 10000;
            while (!textAt || (p->key && !keyAt)) {
                // A key that does not light within a second of the text's change never will.
                const std::optional<Damage> d = x.next(textAt ? *textAt + 1000 : deadline);
                if (!d && textAt)
                    break;
                if (!d)
                    Display::fail("no drawing within 10 s of a key");
                if (d->window != p->window)
                    continue;
                if (!textAt && p->text.meets(d->area) && !caretOnly(d->area))
                    textAt = d->at;
                if (p->key && !keyAt && p->key->meets(d->area))
                    keyAt = d->at;
            }
            p->textMs.push_back(*textAt - sent);
            if (keyAt) {
                p->keyMs.push_back(*keyAt - sent);
                if (*keyAt - *textAt <= 1000.0 / 60)
                    ++keyWithinFrame;
            }
        }
    }

    std::printf("%s real %.2f %.2f bare %.2f %.2f ratio %.2f %.2f key %.2f %.2f within_frame %d/%d/%zu\n",
                label, percentile(real.textMs, 0.5), percentile(real.textMs, 0.95),
                percentile(bare.textMs, 0.5), percentile(bare.textMs, 0.95),
                percentile(real.textMs, 0.5) / percentile(bare.textMs, 0.5),
                percentile(real.textMs, 0.95) / percentile(bare.textMs, 0.95), percentile(real.keyMs, 0.5),
                percentile(real.keyMs, 0.95), keyWithinFrame, keys, real.keyMs.size());
    return 0;
}
