#!/usr/bin/env bash
# The real program on a real Wayland compositor: Weston with its X11 back end inside a private
# Xvfb, so that xdotool can give it pointer clicks and key presses, with the program running
# natively on Wayland (no DISPLAY for it, no QT_QPA_PLATFORM). Its window keeps its size, survives
# a press on the maximise button of the toolkit's title bar and a double click on that bar, types
# and copies (read back with wl-paste), takes text from Weston's own on-screen keyboard (an
# input-method commit), shows and closes its about box, which refuses maximising too, and shows the
# list of proposals under a word typed in Latin letters, whose first row Down and Enter take.
#
# What the program asked of the compositor is read from its own protocol log (WAYLAND_DEBUG).
# Weston places a new window anywhere on its output: the output is made just larger than the main
# window, which then stands at (0..1, 0..1); the about box is found on a screenshot.
#
# Usage: run_wayland.sh <kalimora> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool or Qt's Wayland plugin is missing.

set -uo pipefail

program=${1:?usage: run_wayland.sh <kalimora> <artefact dir>}
artefacts=${2:?usage: run_wayland.sh <kalimora> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

for tool in weston Xvfb xdotool wl-paste import convert compare iconv od; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $Skip; }
done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
if [[ -n $plugins && ! -e $plugins/platforms/libqwayland-generic.so ]]; then
    echo "SKIP: Qt's Wayland platform plugin (qt6-wayland) is not installed"
    exit $Skip
fi

die() { echo "FAIL: $*"; echo "The run stopped here."; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-wayland.XXXXXX") || die "no temporary folder"
mkdir -p "$artefacts" "$tmp/runtime" "$tmp/home"
chmod 700 "$tmp/runtime"
. "$here/../xserver.sh"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    stop_x_server
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

units_of() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n'; }

# --- A private X server, and Weston inside it ----------------------------------------------------
x_server_lifetime=300
start_x_server "$tmp" 1024x768x24 2>&1 || die "no X server"
# The main window with the title bar and borders of the toolkit's decoration is 843x624.
width=845 height=626
cat >"$tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
INI
XDG_RUNTIME_DIR=$tmp/runtime weston --backend=x11-backend.so --width=$width --height=$height \
    --socket=kalimora-test --config="$tmp/weston.ini" >"$tmp/weston.log" 2>&1 &
pids+=($!)
poll 20 test -S "$tmp/runtime/kalimora-test" || die "Weston did not start: $(tail -3 "$tmp/weston.log")"
# Weston starts its own on-screen keyboard (the input-method client); wait for its window too.
poll 20 grep -q weston-keyboard "$tmp/weston.log" || die "Weston started no on-screen keyboard"

wayland() { env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$tmp/runtime" WAYLAND_DISPLAY=kalimora-test "$@"; }
log=$tmp/protocol.log
HOME=$tmp/home WAYLAND_DEBUG=client wayland "$program" >"$tmp/program.out" 2>"$log" &
app=$!
pids+=($app)
alive() { kill -0 "$app" 2>/dev/null; }
logged() { grep -qE "$1" "$log"; }
count() { grep -cE "$1" "$log"; }
shot() { import -window root -crop ${width}x${height}+0+0 +repage "$1"; }

# Every wait below is on what the program did, as its protocol log tells: a request it sent (so
# it has handled the input that causes it), or an event it has taken in.
# xdg_surface_of, surface_of <xdg_toplevel>: the xdg_surface and the wl_surface behind a toplevel.
xdg_surface_of() { grep -oE "xdg_surface@[0-9]+\.get_toplevel\(new id $1\)" "$log" | grep -oE '^xdg_surface@[0-9]+'; }
surface_of() {
    grep -oE "get_xdg_surface\(new id $(xdg_surface_of "$1"), wl_surface@[0-9]+\)" "$log" | grep -oE 'wl_surface@[0-9]+'
}
# presented <wl_surface>: the compositor has put the surface's first picture on the screen: the
# frame callback asked for with it is done.
presented() {
    local callback
    callback=$(grep -m1 -oE "$1\.frame\(new id wl_callback@[0-9]+" "$log" | grep -oE 'wl_callback@[0-9]+$')
    [[ -n $callback ]] && sed -n "/$1\.frame(new id $callback)/,\$p" "$log" | grep -q "$callback\.done("
}
# requests <pattern> <number>: the program has sent at least that many such requests.
requests() { (($(count "$1") >= $2)); }

poll 30 logged 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' || die "the main window never appeared: $(tail -3 "$log")"
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' "$log" | head -1 | grep -oE 'xdg_toplevel@[0-9]+')
main_surface=$(surface_of "$main")
poll 20 presented "$main_surface" || die "the main window was never shown: $(tail -3 "$log")"
poll 20 logged "wl_keyboard@[0-9]+\.enter\([0-9]+, $main_surface," || die "the main window never got the keyboard"

# --- The window: fixed size, no maximising -------------------------------------------------------
check "the main window asks for 837x591 as its minimum and maximum size" \
    "the main window's size limits are not 837x591" \
    eval 'logged "$main\.set_min_size\(837, 591\)" && logged "$main\.set_max_size\(837, 591\)"'
shot "$artefacts/wayland-main.png"

# The maximise button of the decoration: 18 pixels wide, 49 pixels left of the right edge.
xdotool mousemove 803 15 click 1
poll 20 logged "$main\.unset_maximized"
check "a press on the maximise button is taken back: set_maximized, then unset_maximized" \
    "the maximise button gave $(count "$main\.(un)?set_maximized") requests" \
    eval '[[ $(grep -oE "$main\.(un)?set_maximized" "$log" | tr "\n" " ") == "$main.set_maximized $main.unset_maximized " ]]'
# Each press on the title bar starts a move: two of them show that both were handled.
moves=$(count "$main\.move\(")
xdotool mousemove 400 15 click --repeat 2 --delay 80 1
poll 20 requests "$main\.move\(" $((moves + 2)) || fail "the double click on the title bar started $(($(count "$main\.move\(") - moves)) moves"
check "the program survives the maximise button and a double click on the title bar" \
    "the program ended: $(grep -m1 -iE 'error' "$log")" alive
alive || die "the program ended"

# --- Typing and copying ----------------------------------------------------------------------------
# The list of proposals lies over the window, drawn by it: found on the screen, under the first
# line of the text, against a picture of that place without it.
list_area="410x110+423+74"
list_changed() {
    import -window root -crop "$list_area" +repage "$tmp/list.png" || return 1
    local changed
    changed=$(compare -metric AE "$tmp/no-list.png" "$tmp/list.png" null: 2>&1)
    [[ $changed =~ ^[0-9]+$ ]] && echo "$changed"
}
list_showing() { local changed; changed=$(list_changed) && ((changed > 200)); }
list_gone() { local changed; changed=$(list_changed) && ((changed == 0)); }
paste_units() { wayland timeout 5 wl-paste -n 2>/dev/null | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n'; }
# The "copier" key, through the decoration's borders (3 left, 30 on top).
copy() { xdotool mousemove 78 258 click 1; }
expect_copied() {
    local expected=$1
    copy
    poll 20 eval '[[ $(paste_units) == "$expected" ]]'
}
# A click in the text area asks for the on-screen keyboard's panel: then it has been handled.
panel_requests=$(count 'text_input_v1@[0-9]+\.show_input_panel')
xdotool mousemove 600 120 click 1
poll 20 requests 'text_input_v1@[0-9]+\.show_input_panel' $((panel_requests + 1)) ||
    fail "the click in the text area was not taken"
import -window root -crop "$list_area" +repage "$tmp/no-list.png"
xdotool type --delay 50 salam
salam=$(units_of $'\u0633\u0627\u0644\u0627\u0645')
# The list under the word comes when the dictionary has answered, and would go when the about box
# takes the focus: it is awaited and closed with Escape first, so that what the about box changes
# on the screen is the about box alone. Without a dictionary it never comes.
if poll 60 list_showing; then
    xdotool key Escape
    poll 20 list_gone || fail "Escape left the list of proposals under \"salam\" open"
fi
if expect_copied "$salam"; then
    pass "\"salam\" typed on Wayland comes back from \"copier\" as Arabic"
else
    fail "\"salam\" came back as '$(paste_units)'"
fi

# --- The about box ----------------------------------------------------------------------------------
# Found on the screen as what the about box changed. Left out: the main window's title bar, which
# turns inactive; the About button and "copier", which the pointer leaves lit or unlit; and the
# caret, which blinks where the program last told the input method it stands.
read -r caret_x caret_y caret_w caret_h < <(grep -oE 'set_cursor_rectangle\([0-9]+, [0-9]+, [0-9]+, [0-9]+\)' "$log" |
    tail -1 | grep -oE '[0-9]+' | tr '\n' ' ')
caret_x=${caret_x:-0} caret_y=${caret_y:-0} caret_w=${caret_w:-0} caret_h=${caret_h:-0}
changes() {
    convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 -fill black \
        -draw "rectangle 0,0 $((width - 1)),32" -draw "rectangle 0,480 115,$((height - 1))" \
        -draw "rectangle 40,240 120,280" \
        -draw "rectangle $((caret_x - 4)),$((caret_y - 4)) $((caret_x + caret_w + 4)),$((caret_y + caret_h + 4))" "$3"
}
shot "$tmp/a.png"
# The About button.
xdotool mousemove 58 569 click 1
poll 20 logged 'set_title\("About"\)' || die "the about box did not open"
about=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("About"\)' "$log" | tail -1 | grep -oE 'xdg_toplevel@[0-9]+')
check "the about box asks for 390x253 as its minimum and maximum size" \
    "the about box's size limits are not 390x253" \
    eval 'logged "$about\.set_min_size\(390, 253\)" && logged "$about\.set_max_size\(390, 253\)"'
poll 20 presented "$(surface_of "$about")" || die "the about box was never shown"
shot "$tmp/d.png"
cp "$tmp/d.png" "$artefacts/wayland-about.png"
changes "$tmp/a.png" "$tmp/d.png" "$tmp/ad.png"
box=$(convert "$tmp/ad.png" -format '%@' info: 2>/dev/null)

if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    # Found by its lower right corner: its top may lie under the masked title bar.
    right=$((BASH_REMATCH[3] + BASH_REMATCH[1])) bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
    left=$((right - 396)) top=$((bottom - 286))
    check "the about box shows at its size with its decoration, 396x286" \
        "the about box's picture is ${BASH_REMATCH[1]}x${BASH_REMATCH[2]}" \
        eval '((BASH_REMATCH[1] <= 396 && BASH_REMATCH[2] <= 286 && BASH_REMATCH[1] > 300 && BASH_REMATCH[2] > 200))'
    xdotool mousemove $((right - 40)) $((top + 15)) click 1
    poll 20 logged "$about\.unset_maximized"
    moves=$(count "$about\.move\(")
    xdotool mousemove $((left + 150)) $((top + 15)) click --repeat 2 --delay 80 1
    poll 20 requests "$about\.move\(" $((moves + 2)) ||
        fail "the double click on the about box's title bar started $(($(count "$about\.move\(") - moves)) moves"
    check "a press on the about box's maximise button is taken back" \
        "the about box's maximise button gave $(count "$about\.(un)?set_maximized") requests" \
        eval '[[ $(grep -oE "$about\.(un)?set_maximized" "$log" | tr "\n" " ") == "$about.set_maximized $about.unset_maximized " ]]'
else
    fail "the about box was not found on the screen ('$box')"
fi
check "the program survives the about box's maximise button and title bar" "the program ended" alive
# Escape is refused by the about box on purpose; Return presses OK, which has the focus.
xdotool key Return
check "the about box closes" "the about box stayed open" poll 20 logged "$about\.destroy\(\)"
# --- Weston's on-screen keyboard: an input-method commit -------------------------------------------
# Its panel, 720 pixels wide, stands at the bottom of the output once the text area has asked for
# it; nothing else there is that wide. The text area has the focus again since the about box
# closed: a click on it asks for the panel.
panel_shown() {
    shot "$tmp/k.png" &&
        [[ $(convert "$artefacts/wayland-main.png" "$tmp/k.png" -crop ${width}x220+0+406 +repage \
            -compose difference -composite -colorspace gray -threshold 0 -format '%@' info: 2>/dev/null) =~ ^([0-9]+)x ]] &&
        ((BASH_REMATCH[1] >= 700))
}
panel_requests=$(count 'text_input_v1@[0-9]+\.show_input_panel')
xdotool mousemove 600 120 click 1
if poll 20 requests 'text_input_v1@[0-9]+\.show_input_panel' $((panel_requests + 1)) && poll 20 panel_shown; then
    cp "$tmp/k.png" "$artefacts/wayland-keyboard.png"
    # The keyboard shows the "s" as a preedit before the space commits it.
    xdotool mousemove 212 500 click 1 # s
    poll 20 logged 'preedit_string\([0-9]+, "s"' || fail "the on-screen keyboard's s was not taken"
    xdotool mousemove 270 600 click 1 # space
    poll 20 logged 'commit_string\([0-9]+, "s "\)' || fail "the on-screen keyboard committed nothing"
    if expect_copied "$salam$(units_of $'\u0633 ')"; then
        pass "\"s\" then space on Weston's on-screen keyboard gives \"$(printf '\u0633') \""
    else
        fail "the on-screen keyboard's commit came back as '$(paste_units)'"
    fi
else
    fail "the text area never brought up the on-screen keyboard"
fi

# --- The list of proposals under a word typed in Latin letters -----------------------------------
kitab_meant=$(units_of $'\u0643\u062a\u0627\u0628')
# A click on the text area gives the window the keyboard back from the on-screen keyboard.
xdotool mousemove 600 120 click 1
xdotool key ctrl+a BackSpace
import -window root -crop "$list_area" +repage "$tmp/no-list.png"
xdotool type --delay 50 kitab
if poll 60 list_showing; then
    pass "the list of proposals shows under \"kitab\" on Wayland"
    shot "$artefacts/wayland-words-list.png"
    xdotool key Down Return
    check "\"kitab\", Down, Enter on Wayland gives $(printf '\u0643\u062a\u0627\u0628')" \
        "\"kitab\", Down, Enter came back as '$(paste_units)'" expect_copied "$kitab_meant"
else
    shot "$artefacts/wayland-words-nolist.png"
    fail "no list of proposals under \"kitab\" on Wayland"
fi

check "the program is still running at the end" "the program ended" alive
# Asked at the end, when every configure the compositor could have sent has long been answered.
check "the window never takes another size" "the window changed its size" \
    eval '! grep -E "$(xdg_surface_of "$main")\.set_window_geometry" "$log" | grep -vq "(0, 0, 843, 624)"'
if ! logged 'Protocol error|error [0-9]+:'; then
    pass "no protocol error in the whole run"
else
    fail "protocol error: $(grep -m1 -E 'Protocol error|error [0-9]+:' "$log")"
fi

if ((failures > 0)); then
    cp "$log" "$artefacts/wayland-protocol.log"
    echo "$failures check(s) failed; the protocol log is in $artefacts."
    exit 1
fi
echo "All Wayland checks passed."
