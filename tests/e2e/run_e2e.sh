#!/usr/bin/env bash
# Drives the built program as a person would: in a private X server with a small window manager,
# with real key presses and pointer clicks (xdotool), reading the text back through the real X
# clipboard (xclip), and recording the web addresses that the program hands to the desktop's
# opener through a stand-in `xdg-open` put first on the PATH.
#
# Usage: run_e2e.sh <kalimora> <layout_points> <artefact dir>
# Environment (the configured values the program was built with):
#   KALIMORA_SITE_NAME, KALIMORA_SITE_ADDRESS, KALIMORA_HOST_BING, KALIMORA_HOST_TRANSLATE
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.
#
# Every wait polls against a deadline: a program that hangs fails the run instead of stalling it.

set -uo pipefail

program=${1:?usage: run_e2e.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_e2e.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_e2e.sh <kalimora> <layout_points> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"
. "$here/common.sh"

# --- The command line: answered without a display ---------------------------------------------
version_out=$(env -u DISPLAY timeout 10 "$program" --version 2>&1); version_rc=$?
if [[ $version_rc -eq 0 && $version_out == "Kalimora arabe 1.0.5.0" ]]; then
    pass "--version prints the name and version"
else
    fail "--version gave status $version_rc and '$version_out'"
fi
help_out=$(env -u DISPLAY timeout 10 "$program" --help 2>&1); help_rc=$?
if [[ $help_rc -eq 0 && $(head -n1 <<<"$help_out") == "Kalimora arabe 1.0.5.0:"* && $help_out == *--version* ]]; then
    pass "--help prints the name, the version and the options"
else
    fail "--help gave status $help_rc and '$help_out'"
fi
nodisplay_out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" 2>&1); nodisplay_rc=$?
if [[ $nodisplay_rc -eq 1 && $(wc -l <<<"$nodisplay_out") -eq 1 && $nodisplay_out == "kalimora: cannot connect to"* ]]; then
    pass "without a display the program says so in one line"
else
    fail "without a display: status $nodisplay_rc and '$nodisplay_out'"
fi


# --- The window at its natural size -------------------------------------------------------------
launch
expect_first_sight

# Centred on the screen, frame included (the screen has no panels: the work area is all of it).
read -r screen_w screen_h < <(xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}')
frame_offset_x=0 frame_offset_y=0
# frame_centred <window>: the window's frame stands in the middle of the screen, give or take
# a pixel; twice the offsets are left in frame_offset_x and frame_offset_y.
frame_centred() {
    local info x y w h left right top bottom
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
    frame_offset_x=$((2 * (x - ${left:-0}) + w + ${left:-0} + ${right:-0} - screen_w))
    frame_offset_y=$((2 * (y - ${top:-0}) + h + ${top:-0} + ${bottom:-0} - screen_h))
    ((frame_offset_x >= -2 && frame_offset_x <= 2 && frame_offset_y >= -2 && frame_offset_y <= 2))
}
main_centred() { frame_centred "$win"; }
if poll 5 main_centred; then
    pass "the framed window is centred on the screen"
else
    fail "the framed window is off centre by $frame_offset_x / 2, $frame_offset_y / 2 pixels"
fi
read_geometry

props=$(xprop -id "$win" WM_NORMAL_HINTS _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS)
if grep -q 'minimum size: 837 by 591' <<<"$props" && grep -q 'maximum size: 837 by 591' <<<"$props"; then
    pass "the size hints fix the size at 837 x 591"
else
    fail "the size hints do not fix the size: $props"
fi
# Motif hints: flags, functions, decorations. A field counts only when its flag bit is set (else
# everything is allowed), and its bit 0 turns it into "all but those listed".
read -r motif_flags motif_functions motif_decorations < <(
    sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p' <<<"$props" | tr -d ',' | awk '{print $1, $2, $3}')
motif_allows() {
    local flag=$1 field=$2 bit=$3
    (((motif_flags & flag) == 0)) && return 0
    if (((field & 1) != 0)); then (((field & bit) == 0)); else (((field & bit) != 0)); fi
}
maximise_offered() {
    motif_allows 1 "$motif_functions" 0x10 || motif_allows 2 "$motif_decorations" 0x40
}
if [[ -z ${motif_flags:-} ]]; then
    fail "the window sets no Motif hints, so a window manager draws a maximise button"
elif maximise_offered; then
    fail "the Motif hints offer a maximise button: $motif_flags $motif_functions $motif_decorations"
else
    pass "no maximise button in the Motif hints"
fi
if grep -q '_NET_WM_ACTION_MAXIMIZE' <<<"$props"; then
    fail "the window manager offers to maximise the window"
else
    pass "the window manager offers no maximisation"
fi

# Typed on the physical keyboard: the filter turns them into Arabic letters.
timeout 20 xdotool type --delay 40 "salam" || fail "xdotool could not type"
timeout 20 xdotool type --delay 40 "s'" || fail "xdotool could not type"
timeout 20 xdotool type --delay 40 "t''" || fail "xdotool could not type"
typed_arabic=(0633 0627 0644 0627 0645 0634 0629) # seen alef lam alef meem, sheen, teh marbuta
expect_text "salam, s' and t'' typed" "${typed_arabic[@]}"

# With the transliteration off, a typed "s" stays Latin; the blank, "#" and "&" follow it into
# the addresses below, where they must arrive escaped and in one piece.
click BtnActive
timeout 20 xdotool type --delay 40 "s #&" || fail "xdotool could not type"
typed_latin=(0073 0020 0023 0026)
expect_text "Re3vuzi off, then s typed" "${typed_arabic[@]}" "${typed_latin[@]}"

save_screenshot screenshot.png

# The text inside the addresses: the Arabic letters as they are (written here as UTF-8 bytes,
# which the shell's printf writes in any locale), the ASCII other than letters and digits
# percent-encoded.
arabic_text=$(printf '\xd8\xb3\xd8\xa7\xd9\x84\xd8\xa7\xd9\x85\xd8\xb4\xd8\xa9')
address_text="${arabic_text}s%20%23%26"
click SpeedButton46
expect_opened "the Bing logo" "http://$host_bing/search?q=$address_text"
click SpeedButton97
expect_opened "the British flag" "https://$host_translate/#auto/en/$address_text"
click SpeedButton103
expect_opened "the banner" "$site_address/index.php?clavier=kalimora"

# "effacer" empties the text; then a row of on-screen keys, clicked one after another.
click SpeedButton30
row_units=()
for key in "${row_letters1[@]}"; do
    click "$key"
    row_units+=("${key_unit[$key]}")
done
expect_text "effacer, then the keys of the first letter row" "${row_units[@]}"

# A double click on the title bar maximises an ordinary window; this one must keep its size.
frame_top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.* = \(.*\)/\1/p' | tr -d ',' | awk '{print $3}')
timeout 10 xdotool mousemove "$((win_x + 400))" "$((win_y - ${frame_top:-10} / 2))" click --repeat 2 --delay 80 1
expect_text "after a double click on the title bar" "${row_units[@]}"
read_geometry
check "a double click on the title bar leaves the size" \
    "a double click on the title bar made the client $win_w x $win_h" \
    test "$win_w" -eq 837 -a "$win_h" -eq 591

# --- The about box: modal, Escape does nothing, Enter and Alt+F4 close it, its link opens -------
about_win=''
find_about() {
    about_win=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^About$' 2>/dev/null | head -n1)
    [[ -n $about_win ]]
}
about_gone() { ! find_about; }
about_focused() { find_about && [[ $(xdotool getwindowfocus 2>/dev/null) == "$about_win" ]]; }
click SpeedButton102
if poll 10 about_focused; then
    pass "the About button opens the about box, which takes the keyboard focus"
    about_centred() { frame_centred "$about_win"; }
    if poll 5 about_centred; then
        pass "the framed about box is centred on the screen"
    else
        fail "the framed about box is off centre by $frame_offset_x / 2, $frame_offset_y / 2 pixels"
    fi
    about_info=$(xwininfo -id "$about_win")
    about_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$about_info")
    about_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$about_info")
    # Escape rightly does nothing, so nothing shows that it was handled; the click on the website
    # label that follows does, as the program takes its input in order. Had Escape closed the box,
    # the click would land on the main window and open nothing. The label lies at (11, 156) in the
    # box's panel, which lies at (8, 8).
    timeout 10 xdotool key Escape || fail "xdotool could not press Escape"
    timeout 10 xdotool mousemove "$((about_x + 8 + 11 + 20))" "$((about_y + 8 + 156 + 8))" click 1
    expect_opened "after Escape, the website label of the about box" "$site_address/index.php?clavier=arab"
    check "Escape and the link leave the about box open" "Escape or the link closed the about box" find_about
    poll 10 about_focused || fail "the about box lost the focus to its link"
    timeout 10 xdotool key Return || fail "xdotool could not press Return"
    check "Enter closes the about box" "Enter left the about box open" poll 10 about_gone
    poll 10 has_focus || fail "the main window did not get the focus back after the about box"

    # Moved by the user, closed with Alt+F4, shown again: it comes back where it was left.
    client_at() { [[ $(xwininfo -id "$about_win" | awk '/Absolute upper-left [XY]/ {printf "%s ", $4}') == "$1 $2 " ]]; }
    click SpeedButton102
    if poll 10 about_focused; then
        timeout 10 xdotool windowmove "$about_win" 150 120 || fail "xdotool could not move the about box"
        poll 10 client_at 150 120 || fail "the about box did not move"
        timeout 10 xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
        check "Alt+F4 closes the about box" "Alt+F4 left the about box open" poll 10 about_gone
        poll 10 has_focus || fail "the main window did not get the focus back after Alt+F4"
        click SpeedButton102
        if poll 10 about_focused; then
            check "shown again, the about box stands where it was left" \
                "shown again, the about box moved away from where it was left" poll 5 client_at 150 120
            timeout 10 xdotool key Return || fail "xdotool could not press Return"
            poll 10 about_gone || fail "Enter left the about box open"
            poll 10 has_focus || fail "the main window did not get the focus back"
        else
            fail "the about box did not open a third time"
        fi
    else
        fail "the about box did not open a second time"
    fi
    expect_text "after the about box, the text" "${row_units[@]}"
else
    fail "the About button did not open the about box with the focus"
fi

close_window "at scale 1"

# --- The window at scale 2: the pictures and the keys over them scale together -----------------
launch QT_SCALE_FACTOR=2
scale=2
check "at scale 2 the client area is 1674 x 1182" "at scale 2 the client area is $win_w x $win_h" \
    test "$win_w" -eq 1674 -a "$win_h" -eq 1182
# Keys at both ends of the keyboard, so that an offset or a missed factor shows.
scaled_keys=(SpeedButton43 SpeedButton25 SpeedButton57)
for key in "${scaled_keys[@]}"; do
    click "$key"
done
expect_text "at scale 2, clicks on scaled key points" "${key_unit[SpeedButton43]}" \
    "${key_unit[SpeedButton25]}" "${key_unit[SpeedButton57]}"
timeout 20 import -window "$win" "$artefacts/screenshot-scale2.png" 2>/dev/null \
    || echo "(no screenshot at scale 2)"
close_window "at scale 2"

expect_nothing_more_opened

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All end-to-end checks passed."
