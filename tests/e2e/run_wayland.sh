#!/usr/bin/env bash
# The real program on a real Wayland compositor: Weston with its X11 back end inside a private
# Xvfb, so that xdotool can give it pointer clicks and key presses, with the program running
# natively on Wayland (no DISPLAY for it, no QT_QPA_PLATFORM). A press on the maximise button of
# the toolkit's title bar maximises each window, the main window and its about box: the window
# takes the size of the output, and its fixed layout stands centred in it, pixel for pixel as it
# was, on the window's ground; a second press gives the window back its fixed size. The text
# typed before is still there, the layout's buttons answer where they are drawn while the window
# is maximised, and typing goes on afterwards. The window also types and copies (read back with
# wl-paste), takes text from Weston's own on-screen keyboard (an input-method commit), and shows
# the list of proposals under a word typed in Latin letters, whose first row Down and Enter take.
#
# What the program asked of the compositor, and what it saw of the pointer, is read from its own
# protocol log (WAYLAND_DEBUG); where Weston shows each window and its on-screen keyboard, from
# Weston's scene graph (weston --debug). Every place on a window is given from the window's top
# left corner, title bar included, wherever Weston put it.
#
# Usage: run_wayland.sh <kalimora> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool or Qt's Wayland plugin is missing.

set -uo pipefail

program=${1:?usage: run_wayland.sh <kalimora> <artefact dir>}
artefacts=${2:?usage: run_wayland.sh <kalimora> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

for tool in weston weston-debug Xvfb xdotool wl-paste wl-copy import convert compare iconv od; do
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
# The main window with the title bar and borders of the toolkit's decoration is 843x624; the
# output leaves room around it, so that a maximised window is plainly larger than its layout.
# It stays shorter than half the X screen: the X pointer starts outside it (see above).
width=1000 height=680
# The toolkit's title bar and borders around a window's own area.
decoration_left=3 decoration_top=30 decoration_width=6 decoration_height=33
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
# click_at <x> <y> [xdotool click option...]: a click at that point of the main window.
click_at() {
    local x=$1 y=$2
    shift 2
    point_at "$main_surface" "$main_left" "$main_top" $((main_left + x)) $((main_top + y)) && xdotool click "$@" 1
}
# rest_on <xdg_toplevel> <view text>: the pointer rests on the window's title bar, so near its
# top that Weston draws the pointer on the title bar alone, and no control of the window is lit
# under it. Weston's X window then has the X keyboard focus too, which follows the X pointer.
rest_on() {
    local box
    read -ra box < <(view_box "$2")
    ((${#box[@]} == 4)) || return 1
    point_at "$(surface_of "$1")" "${box[0]}" "${box[1]}" $((box[0] + 200)) $((box[1] + 3))
}
# geometry_of <xdg_toplevel>: the window geometry the program last gave that window, "w h".
geometry_of() {
    grep -oE "$(xdg_surface_of "$1")\.set_window_geometry\(0, 0, [0-9]+, [0-9]+\)" "$log" | tail -1 |
        grep -oE '[0-9]+, [0-9]+\)$' | tr -d ',)'
}
# stands <xdg_toplevel> <view text> <width> <height>: the program has given the window that size,
# and Weston shows it so.
stands() {
    local box
    [[ $(geometry_of "$1") == "$3 $4" ]] || return 1
    read -ra box < <(view_box "$2")
    ((${#box[@]} == 4 && box[2] - box[0] == $3 && box[3] - box[1] == $4))
}
# layout_origin <view text> <layout width> <layout height>: where a layout of that size stands
# centred in the window's own area (at the area's top left corner when the window is its size),
# as "left top" on the output.
layout_origin() {
    local box
    read -ra box < <(view_box "$1")
    ((${#box[@]} == 4)) || return 1
    local room_w=$((box[2] - box[0] - decoration_width - $2)) room_h=$((box[3] - box[1] - decoration_height - $3))
    echo "$((box[0] + decoration_left + (room_w > 0 ? room_w / 2 : 0))) $((box[1] + decoration_top + (room_h > 0 ? room_h / 2 : 0)))"
}
# layout_picture <view text> <layout width> <layout height> <out> [rectangle to blank]: the picture
# of a window's fixed layout as the screen shows it now, found where a layout of that size stands
# centred in the window's own area (its top left corner at the area's when the window is its
# size). Prints where it was taken, "left top" on the output.
layout_picture() {
    local view=$1 w=$2 h=$3 out=$4 blank=${5:-} x y
    read -r x y < <(layout_origin "$view" "$w" "$h") || return 1
    import -window root -crop "${w}x${h}+$x+$y" +repage "$out" || return 1
    [[ -z $blank ]] || convert "$out" -fill black -draw "rectangle $blank" "$out" || return 1
    echo "$x $y"
}
# same_layout <view text> <width> <height> <expected picture> <out> [rectangle to blank]: the
# layout stands centred in the window, every pixel as in the expected picture.
same_layout() {
    layout_picture "$1" "$2" "$3" "$5" "${6:-}" >/dev/null || return 1
    [[ $(compare -metric AE "$4" "$5" null: 2>&1) == 0 ]]
}
# ground <view text> <width> <height>: the window's own area around its centred layout is all of
# one colour; prints it. Fails where the layout fills the area, or the ground is of several colours.
ground() {
    local view=$1 w=$2 h=$3 box colour colours=()
    read -ra box < <(view_box "$view")
    ((${#box[@]} == 4)) || return 1
    local area_w=$((box[2] - box[0] - decoration_width)) area_h=$((box[3] - box[1] - decoration_height))
    local left=$((box[0] + decoration_left)) top=$((box[1] + decoration_top))
    local x=$(((area_w - w) / 2)) y=$(((area_h - h) / 2))
    ((x > 0 && y > 0)) || return 1
    import -window root -crop "${area_w}x${area_h}+$left+$top" +repage "$tmp/area.png" || return 1
    # The four strips around the layout: left, right, above, below.
    local strip
    for strip in "${x}x${area_h}+0+0" "$((area_w - x - w))x${area_h}+$((x + w))+0" \
                 "${w}x${y}+$x+0" "${w}x$((area_h - y - h))+$x+$((y + h))"; do
        colour=$(convert "$tmp/area.png" -crop "$strip" +repage -format '%k %[pixel:p{0,0}]' info: 2>/dev/null)
        [[ $colour == 1\ * ]] || return 1
        colours+=("${colour#1 }")
    done
    [[ ${colours[0]} == "${colours[1]}" && ${colours[0]} == "${colours[2]}" && ${colours[0]} == "${colours[3]}" ]] || return 1
    echo "${colours[0]}"
}
# keep <picture...>: kept beside the test's other output, for the person who reads a failure.
keep() { cp "$@" "$artefacts/" 2>/dev/null; }

poll 30 logged 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' || die "the main window never appeared: $(tail -3 "$log")"
main=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("Dovuzir' "$log" | head -1 | grep -oE 'xdg_toplevel@[0-9]+')
main_surface=$(surface_of "$main")
poll 20 presented "$main_surface" || die "the main window was never shown: $(tail -3 "$log")"
poll 20 logged "wl_keyboard@[0-9]+\.enter\([0-9]+, $main_surface," || die "the main window never got the keyboard"
main_view="top-level window 'Dovuzir"
poll 20 eval '[[ -n $(view_box "$main_view") ]]' || die "Weston shows no main window"
read -r main_left main_top _ _ < <(view_box "$main_view")

# --- The window at its size ------------------------------------------------------------------------
check "the main window asks for 837x591 at least, and for no largest size" \
    "the main window's size limits are not 837x591 and none" \
    eval 'logged "$main\.set_min_size\(837, 591\)" && logged "$main\.set_max_size\(0, 0\)"'
check "the main window stands at its size with its decoration, 843x624" \
    "the main window stands at '$(view_box "$main_view")', its geometry '$(geometry_of "$main")'" \
    stands "$main" "$main_view" 843 624
shot "$artefacts/wayland-main.png"

# --- Typing, before any click ------------------------------------------------------------------------
# The list of proposals lies over the window, drawn by it: found on the screen, under the first
# line of the text, against a picture of that place without it.
list_area() { echo "410x110+$((main_left + 423))+$((main_top + 74))"; }
list_changed() {
    import -window root -crop "$(list_area)" +repage "$tmp/list.png" || return 1
    local changed
    changed=$(compare -metric AE "$tmp/no-list.png" "$tmp/list.png" null: 2>&1)
    [[ $changed =~ ^[0-9]+$ ]] && echo "$changed"
}
list_showing() { local changed; changed=$(list_changed) && ((changed > 200)); }
list_gone() { local changed; changed=$(list_changed) && ((changed == 0)); }
paste_units() { wayland timeout 5 wl-paste -n 2>/dev/null | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n'; }
# The "copier" key, wherever the layout stands in the main window.
copy() {
    local x y
    read -r x y < <(layout_origin "$main_view" 837 591)
    point_at "$main_surface" "$main_left" "$main_top" $((x + 75)) $((y + 228)) && xdotool click 1
}
expect_copied() {
    local expected=$1
    copy
    poll 20 eval '[[ $(paste_units) == "$expected" ]]'
}
# The text area has had the keyboard focus since the window opened. No click on it yet: that would
# ask for the on-screen keyboard's panel, which would then lie over the windows. The pointer rests
# on the title bar, where it lights nothing: the layout as it is drawn at first is kept, without
# the text area.
rest_on "$main" "$main_view" && xdotool click 1
text_area="0,0 838,170"
layout_picture "$main_view" 837 591 "$tmp/main-first.png" "$text_area" >/dev/null || die "no picture of the main window"
import -window root -crop "$(list_area)" +repage "$tmp/no-list.png"
xdotool type --delay 50 salam
salam=$(units_of $'\u0633\u0627\u0644\u0627\u0645')
# The list under the word comes when the dictionary has answered: it is awaited and closed with
# Escape, so that the pictures below show the layout alone. Without a dictionary it never comes.
if poll 60 list_showing; then
    xdotool key Escape
    poll 20 list_gone || fail "Escape left the list of proposals under \"salam\" open"
fi
# A typed key asks for the on-screen keyboard's panel too; a click on a button of the layout sends
# it away.
if expect_copied "$salam"; then
    pass "\"salam\" typed on Wayland comes back from \"copier\" as Arabic"
else
    fail "\"salam\" came back as '$(paste_units)'"
fi
poll 20 panel_gone || fail "the on-screen keyboard's panel stayed over the window after a click on \"copier\""
# The caret blinks: its place, where the program last told the input method it stands, is left
# out of every picture of the main window's layout (in the layout's coordinates, which the caret
# keeps whatever the window's size).
read -r caret_x caret_y caret_w caret_h < <(grep -oE 'set_cursor_rectangle\([0-9]+, [0-9]+, [0-9]+, [0-9]+\)' "$log" |
    tail -1 | grep -oE '[0-9]+' | tr '\n' ' ')
caret_x=$((${caret_x:-0} - decoration_left)) caret_y=$((${caret_y:-0} - decoration_top))
caret="$((caret_x - 4)),$((caret_y - 4)) $((caret_x + ${caret_w:-0} + 4)),$((caret_y + ${caret_h:-0} + 4))"
# The picture to keep is taken once the keys that the letters lit and the button under the pointer
# are dark again: when all but the text area is as it was drawn at first.
rest_on "$main" "$main_view"
poll 20 same_layout "$main_view" 837 591 "$tmp/main-first.png" "$tmp/main-dark.png" "$text_area" ||
    fail "the main window's layout never came back to its first look, the text area left out"
layout_picture "$main_view" 837 591 "$tmp/main-layout.png" "$caret" >/dev/null || die "no picture of the main window"

# --- Maximised, and back -----------------------------------------------------------------------------
# The maximise button of the decoration: 18 pixels wide, 40 pixels left of the window's right edge.
click_at $((843 - 40)) 15
check "a press on the maximise button asks the compositor to maximise the main window" \
    "the maximise button sent nothing" poll 20 logged "$main\.set_maximized\(\)"
check "the maximised main window takes the size of the output, ${width}x$height" \
    "the maximised main window stands at '$(view_box "$main_view")', its geometry '$(geometry_of "$main")'" \
    poll 20 stands "$main" "$main_view" $width $height
rest_on "$main" "$main_view"
if poll 20 same_layout "$main_view" 837 591 "$tmp/main-layout.png" "$tmp/main-maximised.png" "$caret"; then
    pass "the maximised main window shows its layout centred, every pixel as before"
else
    fail "the maximised main window's layout is not centred as it was (at $(layout_picture "$main_view" 837 591 \
        "$tmp/main-maximised.png" "$caret"))"
    keep "$tmp/main-layout.png" "$tmp/main-maximised.png"
fi
shot "$artefacts/wayland-main-maximised.png"
main_ground=$(ground "$main_view" 837 591)
check "the maximised main window's ground around its layout is of one colour (${main_ground:-none})" \
    "the maximised main window's ground is not of one colour" test -n "$main_ground"
check "the program survives the maximise button" "the program ended: $(grep -m1 -iE 'error' "$log")" alive
alive || die "the program ended"
# The layout's buttons answer where they are drawn, and the text typed before is there. The
# clipboard is emptied first, so that what comes back is what "copier" put there now. (Typing is
# tried again once the window is back at its size and the about box has come and gone: wl-paste
# and wl-copy take the keyboard for a moment, and Qt does not always give the text area back to
# the input method when the window gets the keyboard again.)
read -r main_left main_top _ _ < <(view_box "$main_view")
wayland timeout 5 wl-copy --clear
if expect_copied "$salam"; then
    pass "\"salam\" typed before comes back from \"copier\" in the maximised window"
else
    fail "\"salam\" came back from the maximised window as '$(paste_units)'"
fi
rest_on "$main" "$main_view"
poll 20 same_layout "$main_view" 837 591 "$tmp/main-first.png" "$tmp/main-dark.png" "$text_area" ||
    fail "the maximised main window's layout never came back to its first look, the text area left out"
# The second press, on the same button (now "restore").
click_at $((width - 40)) 15
check "a second press asks the compositor to restore the main window" \
    "the second press sent nothing" poll 20 logged "$main\.unset_maximized\(\)"
check "the restored main window takes its fixed size again, 843x624" \
    "the restored main window stands at '$(view_box "$main_view")', its geometry '$(geometry_of "$main")'" \
    poll 20 stands "$main" "$main_view" 843 624
rest_on "$main" "$main_view"
read -r main_left main_top _ _ < <(view_box "$main_view")
if poll 20 same_layout "$main_view" 837 591 "$tmp/main-layout.png" "$tmp/main-restored.png" "$caret"; then
    pass "the restored main window shows its layout as before, every pixel"
else
    fail "the restored main window's layout is not as it was"
    keep "$tmp/main-layout.png" "$tmp/main-restored.png"
fi
# Each press on the title bar starts a move: two of them show that both were handled.
moves=$(count "$main\.move\(")
click_at 400 15 --repeat 2 --delay 80
poll 20 requests "$main\.move\(" $((moves + 2)) || fail "the double click on the title bar started $(($(count "$main\.move\(") - moves)) moves"
check "the program survives a double click on the title bar" "the program ended" alive
alive || die "the program ended"
# The clipboard is emptied first, so that what comes back is what "copier" put there now.
wayland timeout 5 wl-copy --clear
check "the text is still there once the window is back at its size" \
    "the text came back as '$(paste_units)'" expect_copied "$salam"

# --- The about box ----------------------------------------------------------------------------------
# Weston says where it stands; its picture is then looked for there, as what it changed on the
# screen. Left out: the main window's title bar, which turns inactive; the About button and
# "copier", which the pointer leaves lit or unlit; and the caret. Nothing has asked for the
# on-screen keyboard's panel yet.
changes() {
    local l=$main_left t=$main_top
    convert "$1" "$2" -compose difference -composite -colorspace gray -threshold 0 -fill black \
        -draw "rectangle $l,$t $((l + 842)),$((t + 32))" -draw "rectangle $l,$((t + 480)) $((l + 115)),$((t + 623))" \
        -draw "rectangle $((l + 40)),$((t + 240)) $((l + 120)),$((t + 280))" \
        -draw "rectangle $((l + caret_x - 1)),$((t + caret_y + 26)) $((l + caret_x + caret_w + 7)),$((t + caret_y + caret_h + 34))" "$3"
}
poll 20 panel_gone || fail "the on-screen keyboard's panel is up before anything asked for it"
shot "$tmp/a.png"
# The About button.
click_at 58 569
poll 20 logged 'set_title\("About"\)' || die "the about box did not open"
about=$(grep -oE 'xdg_toplevel@[0-9]+\.set_title\("About"\)' "$log" | tail -1 | grep -oE 'xdg_toplevel@[0-9]+')
about_surface=$(surface_of "$about")
check "the about box asks for 390x253 at least, and for no largest size" \
    "the about box's size limits are not 390x253 and none" \
    eval 'logged "$about\.set_min_size\(390, 253\)" && logged "$about\.set_max_size\(0, 0\)"'
poll 20 presented "$about_surface" || die "the about box was never shown"
about_view="top-level window 'About'"
poll 20 eval '[[ -n $(view_box "$about_view") ]]' || die "Weston shows no about box"
read -r left top right bottom < <(view_box "$about_view")
check "the about box stands at its size with its decoration, 396x286" \
    "the about box stands at ($left, $top) to ($right, $bottom)" stands "$about" "$about_view" 396 286
shot "$tmp/d.png"
cp "$tmp/d.png" "$artefacts/wayland-about.png"
changes "$tmp/a.png" "$tmp/d.png" "$tmp/ad.png"
# The share of its place, title bar left out, that the about box changed: its grey ground and
# frame differ from the main window behind it almost everywhere.
changed=$(convert "$tmp/ad.png" -crop $((right - left))x$((bottom - top - 33))+$left+$((top + 33)) +repage \
    -format '%[fx:int(100*mean)]' info: 2>/dev/null)
check "the about box is drawn where Weston shows it" \
    "only ${changed:-no}% of the about box's place on the screen changed" eval '((${changed:-0} >= 50))'
rest_on "$about" "$about_view"
layout_picture "$about_view" 390 253 "$tmp/about-layout.png" >/dev/null || die "no picture of the about box"
# The box's own ground, beside its panel.
about_ground=$(convert "$tmp/about-layout.png" -format '%[pixel:p{2,2}]' info: 2>/dev/null)
point_at "$about_surface" "$left" "$top" $((right - 40)) $((top + 15)) && xdotool click 1
check "a press on the about box's maximise button asks the compositor to maximise it" \
    "the about box's maximise button sent nothing" poll 20 logged "$about\.set_maximized\(\)"
check "the maximised about box takes the size of the output, ${width}x$height" \
    "the maximised about box stands at '$(view_box "$about_view")', its geometry '$(geometry_of "$about")'" \
    poll 20 stands "$about" "$about_view" $width $height
rest_on "$about" "$about_view"
if poll 20 same_layout "$about_view" 390 253 "$tmp/about-layout.png" "$tmp/about-maximised.png"; then
    pass "the maximised about box shows its layout centred, every pixel as before"
else
    fail "the maximised about box's layout is not centred as it was"
    keep "$tmp/about-layout.png" "$tmp/about-maximised.png"
fi
shot "$artefacts/wayland-about-maximised.png"
ground=$(ground "$about_view" 390 253)
check "the maximised about box's ground around its layout is its own ground, ${about_ground:-unknown}" \
    "the maximised about box's ground is '${ground:-not of one colour}'" \
    eval '[[ -n $ground && $ground == "$about_ground" ]]'
check "the two windows' ground is the same colour" "the main window's is ${main_ground:-none}" \
    eval '[[ -n $main_ground && $main_ground == "$about_ground" ]]'
check "the program survives the about box's maximise button" "the program ended" alive
alive || die "the program ended"
point_at "$about_surface" 0 0 $((width - 40)) 15 && xdotool click 1
check "a second press asks the compositor to restore the about box" \
    "the second press sent nothing" poll 20 logged "$about\.unset_maximized\(\)"
check "the restored about box takes its fixed size again, 396x286" \
    "the restored about box stands at '$(view_box "$about_view")', its geometry '$(geometry_of "$about")'" \
    poll 20 stands "$about" "$about_view" 396 286
rest_on "$about" "$about_view"
if poll 20 same_layout "$about_view" 390 253 "$tmp/about-layout.png" "$tmp/about-restored.png"; then
    pass "the restored about box shows its layout as before, every pixel"
else
    fail "the restored about box's layout is not as it was"
    keep "$tmp/about-layout.png" "$tmp/about-restored.png"
fi
read -r left top right bottom < <(view_box "$about_view")
moves=$(count "$about\.move\(")
point_at "$about_surface" "$left" "$top" $((left + 150)) $((top + 15)) && xdotool click --repeat 2 --delay 80 1
poll 20 requests "$about\.move\(" $((moves + 2)) ||
    fail "the double click on the about box's title bar started $(($(count "$about\.move\(") - moves)) moves"
check "the program survives the about box's title bar" "the program ended" alive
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
    read -r panel_left panel_top _ _ < <(view_box "input panel")
    # The keyboard shows the "s" as a preedit before the space commits it.
    # The panel is the on-screen keyboard's own surface: the program sees the pointer leave.
    xdotool mousemove $((panel_left + 150)) $((panel_top + 74)) && poll 20 pointer_off && xdotool click 1 # s
    poll 20 logged 'preedit_string\([0-9]+, "s"' || fail "the on-screen keyboard's s was not taken"
    xdotool mousemove $((panel_left + 208)) $((panel_top + 174)) && poll 20 pointer_off && xdotool click 1 # space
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
import -window root -crop "$(list_area)" +repage "$tmp/no-list.png"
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
