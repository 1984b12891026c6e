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
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

units_of() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n'; }

# --- A private X server, and Weston inside it ----------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
poll 20 test -s "$tmp/display" || die "Xvfb did not start"
export DISPLAY=:$(cat "$tmp/display")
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

poll 30 logged 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' || die "the main window never appeared: $(tail -3 "$log")"
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' "$log" | head -1 | grep -oE 'xdg_toplevel@[0-9]+')
poll 10 logged "$main\.configure" || die "the compositor never configured the main window"
sleep 1

# --- The window: fixed size, no maximising -------------------------------------------------------
check "the main window asks for 837x591 as its minimum and maximum size" \
    "the main window's size limits are not 837x591" \
    eval 'logged "$main\.set_min_size\(837, 591\)" && logged "$main\.set_max_size\(837, 591\)"'
shot "$artefacts/wayland-main.png"

# The maximise button of the decoration: 18 pixels wide, 49 pixels left of the right edge.
xdotool mousemove 803 15 click 1
sleep 1
check "a press on the maximise button is taken back: set_maximized, then unset_maximized" \
    "the maximise button gave $(count "$main\.(un)?set_maximized") requests" \
    eval '[[ $(grep -oE "$main\.(un)?set_maximized" "$log" | tr "\n" " ") == "$main.set_maximized $main.unset_maximized " ]]'
xdotool mousemove 400 15 click --repeat 2 --delay 80 1
sleep 1
check "the program survives the maximise button and a double click on the title bar" \
    "the program ended: $(grep -m1 -iE 'error' "$log")" alive
check "the window never takes another size" "the window changed its size" \
    eval '! grep -E "set_window_geometry" "$log" | grep -vq "(0, 0, 843, 624)"'
alive || die "the program ended"

# --- Typing and copying ----------------------------------------------------------------------------
paste_units() { wayland timeout 5 wl-paste -n 2>/dev/null | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n'; }
# The "copier" key, through the decoration's borders (3 left, 30 on top).
copy() { xdotool mousemove 78 258 click 1; }
expect_copied() {
    local expected=$1
    copy
    poll 5 eval '[[ $(paste_units) == "$expected" ]]'
}
xdotool mousemove 600 120 click 1
sleep 0.5
xdotool type --delay 50 salam
salam=$(units_of $'\u0633\u0627\u0644\u0627\u0645')
check "\"salam\" typed on Wayland comes back from \"copier\" as Arabic" \
    "\"salam\" came back as '$(paste_units)'" expect_copied "$salam"

# --- The about box ----------------------------------------------------------------------------------
# The About button.
xdotool mousemove 58 569
sleep 0.6
# Three pictures half a blink apart: whatever changes between them is the caret, left out below.
shot "$tmp/a.png"; sleep 0.3; shot "$tmp/b.png"; sleep 0.3; shot "$tmp/c.png"
xdotool click 1
poll 10 logged 'set_title\("About"\)' || die "the about box did not open"
about=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("About"\)' "$log" | tail -1 | grep -oE 'xdg_toplevel@[0-9]+')
check "the about box asks for 390x253 as its minimum and maximum size" \
    "the about box's size limits are not 390x253" \
    eval 'logged "$about\.set_min_size\(390, 253\)" && logged "$about\.set_max_size\(390, 253\)"'
sleep 1.5
shot "$tmp/d.png"
cp "$tmp/d.png" "$artefacts/wayland-about.png"
difference() { convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 "$3"; }
difference "$tmp/a.png" "$tmp/b.png" "$tmp/ab.png"
difference "$tmp/a.png" "$tmp/c.png" "$tmp/ac.png"
difference "$tmp/a.png" "$tmp/d.png" "$tmp/ad.png"
convert "$tmp/ab.png" "$tmp/ac.png" -compose lighten -composite -morphology dilate square:3 "$tmp/caret.png"
# Also left out: the main window's title bar, which turns inactive, and the About button.
box=$(convert "$tmp/ad.png" \( "$tmp/caret.png" -negate \) -compose multiply -composite -fill black \
    -draw "rectangle 0,0 $((width - 1)),32" -draw "rectangle 0,480 115,$((height - 1))" -format '%@' info: 2>/dev/null)

if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    # Found by its lower right corner: its top may lie under the masked title bar.
    right=$((BASH_REMATCH[3] + BASH_REMATCH[1])) bottom=$((BASH_REMATCH[4] + BASH_REMATCH[2]))
    left=$((right - 396)) top=$((bottom - 286))
    check "the about box shows at its size with its decoration, 396x286" \
        "the about box's picture is ${BASH_REMATCH[1]}x${BASH_REMATCH[2]}" \
        eval '((BASH_REMATCH[1] <= 396 && BASH_REMATCH[2] <= 286 && BASH_REMATCH[1] > 300 && BASH_REMATCH[2] > 200))'
    xdotool mousemove $((right - 40)) $((top + 15)) click 1
    sleep 1
    xdotool mousemove $((left + 150)) $((top + 15)) click --repeat 2 --delay 80 1
    sleep 1
    check "a press on the about box's maximise button is taken back" \
        "the about box's maximise button gave $(count "$about\.(un)?set_maximized") requests" \
        eval '[[ $(grep -oE "$about\.(un)?set_maximized" "$log" | tr "\n" " ") == "$about.set_maximized $about.unset_maximized " ]]'
else
    fail "the about box was not found on the screen ('$box')"
fi
check "the program survives the about box's maximise button and title bar" "the program ended" alive
# Escape is refused by the about box on purpose; Return presses OK, which has the focus.
xdotool key Return
check "the about box closes" "the about box stayed open" poll 10 logged "$about\.destroy\(\)"
# --- Weston's on-screen keyboard: an input-method commit -------------------------------------------
# Its panel stands at the bottom of the output once the text area has asked for it. The text area
# has the focus again since the about box closed: a click on it asks for the panel.
xdotool mousemove 600 120 click 1
if poll 5 logged 'text_input_v1@[0-9]+\.show_input_panel'; then
    sleep 1
    shot "$artefacts/wayland-keyboard.png"
    xdotool mousemove 212 500 click 1 # s
    sleep 0.5
    xdotool mousemove 270 600 click 1 # space
    poll 5 logged 'commit_string\([0-9]+, "s "\)' || fail "the on-screen keyboard committed nothing"
    check "\"s\" then space on Weston's on-screen keyboard gives \"$(printf '\u0633') \"" \
        "the on-screen keyboard's commit came back as '$(paste_units)'" \
        expect_copied "$salam$(units_of $'\u0633 ')"
else
    fail "the text area never asked for the on-screen keyboard"
fi

# --- The list of proposals under a word typed in Latin letters -----------------------------------
# It lies over the window, drawn by it: found on the screen, under the first line of the text.
list_area="410x110+423+74"
kitab_meant=$(units_of $'\u0643\u062a\u0627\u0628')
# A click on the text area gives the window the keyboard back from the on-screen keyboard.
xdotool mousemove 600 120 click 1
xdotool key ctrl+a BackSpace
import -window root -crop "$list_area" +repage "$tmp/no-list.png"
xdotool type --delay 50 kitab
list_showing() {
    import -window root -crop "$list_area" +repage "$tmp/list.png" || return 1
    local changed
    changed=$(compare -metric AE "$tmp/no-list.png" "$tmp/list.png" null: 2>&1)
    [[ $changed =~ ^[0-9]+$ ]] && ((changed > 200))
}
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
