#!/usr/bin/env bash
# The real program on a real Wayland compositor: Weston with its X11 back end inside a private
# Xvfb, so that xdotool can give it pointer clicks and key presses, with the program running
# natively on Wayland (no DISPLAY for it, no QT_QPA_PLATFORM). Its window keeps its size, survives
# a press on the maximise button of the toolkit's title bar and a double click on that bar, types
# and copies (read back with wl-paste), takes text from Weston's own on-screen keyboard (an
# input-method commit), shows and closes its about box, which refuses maximising too, and shows the
# list of proposals under a word typed in Latin letters, whose first row Down and Enter take.
#
# What the program asked of the compositor, and what it saw of the pointer, is read from its own
# protocol log (WAYLAND_DEBUG); where Weston shows each window and its on-screen keyboard, from
# Weston's scene graph (weston --debug). The output is made just larger than the main window.
#
# Usage: run_wayland.sh <kalimora> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool or Qt's Wayland plugin is missing.

set -uo pipefail

program=${1:?usage: run_wayland.sh <kalimora> <artefact dir>}
artefacts=${2:?usage: run_wayland.sh <kalimora> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

for tool in weston weston-debug Xvfb xdotool wl-paste import convert compare iconv od; do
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
# Weston's X11 back end moves its own pointer by how far the X pointer moved, and learns where the
# X pointer stands only when it enters Weston's window. The X pointer starts in the middle of the
# screen: on a screen this large that is outside Weston's window, so the first move into it is an
# entry that sets Weston's pointer to the very point, and every move after it lands where it
# should. Started inside, Weston's pointer could begin anywhere, and every click would miss.
start_x_server "$tmp" 1800x1400x24 2>&1 || die "no X server"
# The main window with the title bar and borders of the toolkit's decoration is 843x624.
width=845 height=626
# No animations: the fade from black at start-up would tint every early screenshot, and a window
# that zooms in is not yet where the compositor says it stands.
cat >"$tmp/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
startup-animation=none
animation=none
close-animation=none
focus-animation=none
INI
# --debug: Weston tells where each window stands (its scene graph, read with weston-debug).
XDG_RUNTIME_DIR=$tmp/runtime weston --debug --backend=x11-backend.so --width=$width --height=$height \
    --socket=kalimora-test --config="$tmp/weston.ini" >"$tmp/weston.log" 2>&1 &
pids+=($!)
poll 20 test -S "$tmp/runtime/kalimora-test" || die "Weston did not start: $(tail -3 "$tmp/weston.log")"
# Weston starts its own on-screen keyboard (the input-method client); wait for its window too.
poll 20 grep -q weston-keyboard "$tmp/weston.log" || die "Weston started no on-screen keyboard"

wayland() { env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$tmp/runtime" WAYLAND_DISPLAY=kalimora-test "$@"; }
# view_box <text>: "left top right bottom" on the output of the view that Weston describes with
# that text (a window's title, "input panel"); nothing while it shows none.
view_box() {
    wayland timeout 10 weston-debug scene-graph 2>/dev/null | grep -F -A1 "$1" |
        grep -m1 -oE 'position: \(-?[0-9]+, -?[0-9]+\) -> \(-?[0-9]+, -?[0-9]+\)' | grep -oE -- '-?[0-9]+' | tr '\n' ' '
}
# The on-screen keyboard's panel slides in from under the bottom of the output: it is ready once
# it stands on that edge.
panel_shown() { local box; read -ra box < <(view_box "input panel"); ((${#box[@]} == 4 && box[3] == height)); }
panel_gone() { [[ -z $(view_box "input panel") ]]; }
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
# pointer_seen: where the program last saw the pointer, as "<wl_surface> <x> <y>" in that
# surface's coordinates; nothing while the pointer is on none of its surfaces.
pointer_seen() {
    grep -oE 'wl_pointer@[0-9]+\.(enter\([0-9]+, wl_surface@[0-9]+, [-0-9.]+, [-0-9.]+|motion\([0-9]+, [-0-9.]+, [-0-9.]+|leave\([0-9]+, wl_surface@[0-9]+)' "$log" |
        awk -F '[(, ]+' '
            $1 ~ /enter$/ { surface = $3; x = $4; y = $5 }
            $1 ~ /motion$/ { x = $3; y = $4 }
            $1 ~ /leave$/ { surface = "" }
            END { if (surface != "") printf "%s %d %d\n", surface, x, y }'
}
# pointer_on <wl_surface> <x> <y>: the program sees the pointer at that point of that surface.
pointer_on() { [[ $(pointer_seen) == "$1 $2 $3" ]]; }
pointer_off() { [[ -z $(pointer_seen) ]]; }
# point_at <wl_surface> <left> <top> <x> <y>: moves the pointer to (x, y) on the screen, over the
# surface whose top left corner stands at (left, top), and waits until the program sees it there:
# a click that follows lands on that point. Fails, saying where the program saw it, otherwise.
point_at() {
    local surface=$1 x=$(($4 - $2)) y=$(($5 - $3))
    xdotool mousemove "$4" "$5"
    poll 20 pointer_on "$surface" "$x" "$y" && return 0
    fail "the program never saw the pointer at ($x, $y) on $surface, but at '$(pointer_seen)'"
    return 1
}
# click_at <x> <y> [xdotool click option...]: a click at that point of the output, on the main
# window.
click_at() {
    local x=$1 y=$2
    shift 2
    point_at "$main_surface" "$main_left" "$main_top" "$x" "$y" && xdotool click "$@" 1
}

poll 30 logged 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' || die "the main window never appeared: $(tail -3 "$log")"
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' "$log" | head -1 | grep -oE 'xdg_toplevel@[0-9]+')
main_surface=$(surface_of "$main")
poll 20 presented "$main_surface" || die "the main window was never shown: $(tail -3 "$log")"
poll 20 logged "wl_keyboard@[0-9]+\.enter\([0-9]+, $main_surface," || die "the main window never got the keyboard"
main_view="top-level window 'Dovuzir"
poll 20 eval '[[ -n $(view_box "$main_view") ]]' || die "Weston shows no main window"
read -r main_left main_top _ _ < <(view_box "$main_view")

# --- The window: fixed size, no maximising -------------------------------------------------------
check "the main window asks for 837x591 as its minimum and maximum size" \
    "the main window's size limits are not 837x591" \
    eval 'logged "$main\.set_min_size\(837, 591\)" && logged "$main\.set_max_size\(837, 591\)"'
shot "$artefacts/wayland-main.png"

# The maximise button of the decoration: 18 pixels wide, 49 pixels left of the right edge.
click_at 803 15
# Each press on the title bar starts a move: two of them show that both were handled, and so was
# the press on the maximise button before them.
moves=$(count "$main\.move\(")
click_at 400 15 --repeat 2 --delay 80
poll 20 requests "$main\.move\(" $((moves + 2)) || fail "the double click on the title bar started $(($(count "$main\.move\(") - moves)) moves"
check "a press on the maximise button asks the compositor for nothing" \
    "the maximise button sent: $(grep -oE "$main\.(un)?set_maximized" "$log" | tr "\n" " ")" \
    eval '! logged "$main\.(un)?set_maximized"'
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
copy() { click_at 78 258; }
expect_copied() {
    local expected=$1
    copy
    poll 20 eval '[[ $(paste_units) == "$expected" ]]'
}
# The text area has had the keyboard focus since the window opened. No click on it yet: that would
# ask for the on-screen keyboard's panel, which would then lie over the about box's place.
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
# Weston says where it stands; its picture is then looked for there, as what it changed on the
# screen. Left out: the main window's title bar, which turns inactive; the About button and
# "copier", which the pointer leaves lit or unlit; and the caret, which blinks where the program
# last told the input method it stands. Nothing has asked for the on-screen keyboard's panel yet.
read -r caret_x caret_y caret_w caret_h < <(grep -oE 'set_cursor_rectangle\([0-9]+, [0-9]+, [0-9]+, [0-9]+\)' "$log" |
    tail -1 | grep -oE '[0-9]+' | tr '\n' ' ')
caret_x=${caret_x:-0} caret_y=${caret_y:-0} caret_w=${caret_w:-0} caret_h=${caret_h:-0}
changes() {
    convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 -fill black \
        -draw "rectangle 0,0 $((width - 1)),32" -draw "rectangle 0,480 115,$((height - 1))" \
        -draw "rectangle 40,240 120,280" \
        -draw "rectangle $((caret_x - 4)),$((caret_y - 4)) $((caret_x + caret_w + 4)),$((caret_y + caret_h + 4))" "$3"
}
poll 20 panel_gone || fail "the on-screen keyboard's panel is up before anything asked for it"
shot "$tmp/a.png"
# The About button.
click_at 58 569
poll 20 logged 'set_title\("About"\)' || die "the about box did not open"
about=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("About"\)' "$log" | tail -1 | grep -oE 'xdg_toplevel@[0-9]+')
about_surface=$(surface_of "$about")
check "the about box asks for 390x253 as its minimum and maximum size" \
    "the about box's size limits are not 390x253" \
    eval 'logged "$about\.set_min_size\(390, 253\)" && logged "$about\.set_max_size\(390, 253\)"'
poll 20 presented "$about_surface" || die "the about box was never shown"
about_view="top-level window 'About'"
poll 20 eval '[[ -n $(view_box "$about_view") ]]' || die "Weston shows no about box"
read -r left top right bottom < <(view_box "$about_view")
check "the about box stands at its size with its decoration, 396x286" \
    "the about box stands at ($left, $top) to ($right, $bottom)" eval '((right - left == 396 && bottom - top == 286))'
shot "$tmp/d.png"
cp "$tmp/d.png" "$artefacts/wayland-about.png"
changes "$tmp/a.png" "$tmp/d.png" "$tmp/ad.png"
# The share of its place, title bar left out, that the about box changed: its grey ground and
# frame differ from the main window behind it almost everywhere.
changed=$(convert "$tmp/ad.png" -crop $((right - left))x$((bottom - top - 33))+$left+$((top + 33)) +repage \
    -format '%[fx:int(100*mean)]' info: 2>/dev/null)
check "the about box is drawn where Weston shows it" \
    "only ${changed:-no}% of the about box's place on the screen changed" eval '((${changed:-0} >= 50))'
point_at "$about_surface" "$left" "$top" $((right - 40)) $((top + 15)) && xdotool click 1
moves=$(count "$about\.move\(")
point_at "$about_surface" "$left" "$top" $((left + 150)) $((top + 15)) && xdotool click --repeat 2 --delay 80 1
poll 20 requests "$about\.move\(" $((moves + 2)) ||
    fail "the double click on the about box's title bar started $(($(count "$about\.move\(") - moves)) moves"
check "a press on the about box's maximise button asks the compositor for nothing" \
    "the about box's maximise button sent: $(grep -oE "$about\.(un)?set_maximized" "$log" | tr "\n" " ")" \
    eval '! logged "$about\.(un)?set_maximized"'
check "the program survives the about box's maximise button and title bar" "the program ended" alive
# Escape is refused by the about box on purpose; Return presses OK, which has the focus.
xdotool key Return
check "the about box closes" "the about box stayed open" poll 20 logged "$about\.destroy\(\)"
# --- Weston's on-screen keyboard: an input-method commit -------------------------------------------
# The text area has the focus again since the about box closed: a click on it asks for the
# on-screen keyboard's panel, which Weston then slides in at the bottom of the output.
panel_requests=$(count 'text_input_v1@[0-9]+\.show_input_panel')
click_at 600 120
if poll 20 requests 'text_input_v1@[0-9]+\.show_input_panel' $((panel_requests + 1)) && poll 20 panel_shown; then
    shot "$artefacts/wayland-keyboard.png"
    # The keyboard shows the "s" as a preedit before the space commits it.
    # The panel is the on-screen keyboard's own surface: the program sees the pointer leave.
    xdotool mousemove 212 500 && poll 20 pointer_off && xdotool click 1 # s
    poll 20 logged 'preedit_string\([0-9]+, "s"' || fail "the on-screen keyboard's s was not taken"
    xdotool mousemove 270 600 && poll 20 pointer_off && xdotool click 1 # space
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
click_at 600 120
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
