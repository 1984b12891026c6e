#!/usr/bin/env bash
# The Windows program from its zip, under Wine on a French desktop (LANG=fr_FR.UTF-8): the text
# area's menu, opened with a right click, speaks French. Wine has no AT-SPI to read the items
# with, so the French items are told by what they do: the menu's mnemonics are the French ones of
# Qt's catalog, which the program reads from the folder "translations" beside it. "Cop&ier" copies
# on "i" and "Co&uper" cuts on "u", where the English menu has no "i" and its "u" is "&Undo". The
# program's own items have no mnemonics: they are found in the photograph of the open menu
# (screenshot-wine-french-menu.png in the artefact folder, also for a person to look at), pixel
# for pixel as e2e_menu_row.exe draws a menu row with their French text on the same desktop.
#
# Usage: run_wine_french_menu.sh <zip> <e2e_layout_points.exe> <artefact dir> <e2e_menu_row.exe>
# Environment: as run_wine_e2e.sh.
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.

set -uo pipefail

usage="usage: run_wine_french_menu.sh <zip> <e2e_layout_points.exe> <artefact dir> <e2e_menu_row.exe>"
zip=${1:?$usage}
layout_exe=${2:?$usage}
artefacts=${3:?$usage}
menu_row_exe=${4:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

if ! command -v unzip >/dev/null 2>&1; then
    echo "SKIP: the French menu under Wine needs 'unzip' (Debian package unzip); scripts/windows.sh installs it"
    exit $Skip
fi
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
    echo "SKIP: the French menu under Wine needs the locale fr_FR.UTF-8 (Debian package locales);" \
         "scripts/setup.sh generates it"
    exit $Skip
fi

# The zip as a user unpacks it: one folder with the program and all it needs.
unpacked=$artefacts/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked" || { echo "FAIL: could not unpack $zip"; exit 1; }
exe=$(find "$unpacked" -maxdepth 2 -name kalimora.exe | head -n1)
[[ -n $exe ]] || { echo "FAIL: no kalimora.exe in $zip"; exit 1; }

wine_locale=fr_FR.UTF-8
wine_trace=$artefacts/wine-shell-trace-french.log
e2e_lifetime=300
. "$here/wine_session.sh"

shot=$artefacts/screenshot-wine-french-menu.png
rm -f "$shot"

launch LANGUAGE= LC_MESSAGES= LANG=fr_FR.UTF-8
expect_first_sight
timeout 20 xdotool type --delay 60 "salam" || fail "xdotool could not type"
typed=(0633 0627 0644 0627 0645) # seen alef lam alef meem
expect_text "salam typed" "${typed[@]}"
typed_units=$(join_units "${typed[@]}")
# What the program read from the unpacked folder, as Wine's trace shows it: Qt's French catalog in
# "translations" and the word counts beside the program.
for file in 'translations\\qtbase_fr.qm' ar-frequencies.tsv; do
    check "the program opened ${file//\\\\/\\} in its folder" \
        "the program did not open ${file//\\\\/\\} in $windows_folder (Wine's trace: $shell_trace)" \
        poll 60 opened_beside "$file"
done

# The program's shown windows other than its main one: the menu, or the list of proposals that a
# key may have shown and the right click closes.
other_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win"; }
menu=''
# open_menu: a right click in the middle of the text area, then the wait for a window that was
# not shown before it.
open_menu() {
    local before
    before=$(other_windows)
    timeout 10 xdotool mousemove "$((win_x + 419))" "$((win_y + 84))" click 3 ||
        { fail "xdotool could not right-click"; return 1; }
    new_window() {
        menu=$(other_windows | grep -vxF -e "${before:-none}" | head -n1)
        [[ -n $menu ]]
    }
    poll 30 new_window || { fail "no menu appeared within 30 s of the right click"; return 1; }
    pass "the menu's window appeared"
}
menu_gone() { ! xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$menu"; }
marker_units=$(units_of "$Marker")
clipboard_marked() {
    printf '%s' "$Marker" | xclip -selection clipboard -i >/dev/null 2>&1
    marker_there() { [[ $(clipboard_units) == "$marker_units" ]]; }
    poll 10 marker_there || die "the marker did not reach the clipboard"
}
clipboard_is() { [[ $(clipboard_units) == "$1" ]]; }
# expect_clipboard <what>: the text typed reaches the clipboard.
expect_clipboard() {
    if poll 10 clipboard_is "$typed_units"; then
        pass "$1: the clipboard holds [$typed_units]"
    else
        fail "$1: the clipboard holds [$(clipboard_units)], expected [$typed_units]"
    fi
}

# choose <key> <item>: presses the item's mnemonic in the open menu and waits for the menu to
# close, as it does once an item is chosen.
choose() {
    local key=$1 item=$2
    timeout 10 xdotool key "$key" || fail "xdotool could not press $key"
    if poll 20 menu_gone; then
        pass "\"$item\" chosen with '$key': the menu closed"
    else
        fail "the menu is still open 20 s after '$key': no item of it has the mnemonic of \"$item\""
        timeout 10 xdotool key Escape
        poll 10 menu_gone
    fi
}

# expect_row checked|unchecked <text>: the open menu has a row that is, pixel for pixel, a menu row
# with that text and check mark as Qt draws it on this desktop. The row is looked for up and down
# only, at its distance from the menu's left edge and as wide as the drawn one: the program's menu
# is wider, for its shortcuts, and the rest of its rows is not compared.
expect_row() {
    local state=$1 text=$2 row row_x row_y row_w row_h found=''
    rm -f "$tmp/row.png"
    row=$( (unset QT_QPA_PLATFORM
        WINEPATH="$windows_folder" QT_PLUGIN_PATH="$windows_folder" "$wine_run" "$menu_row_exe" \
            "Z:$(printf '%s' "$tmp/row.png" | tr / '\\')" "$state" "$text") | tr -d '\r')
    read -r row_x row_y row_w row_h <<<"$row"
    if [[ ! $row_w =~ ^[0-9]+$ || ! -s $tmp/row.png ]]; then
        fail "e2e_menu_row.exe drew no row of \"$text\" (it said: $row)"
        return
    fi
    convert "$tmp/row.png" -alpha off "$tmp/row.ppm" || { fail "could not read the drawn row of \"$text\""; return; }
    # compare prints the count of differing pixels at the best place, "count @ x,y" (with a threshold
    # no row can pass, so that it always does); the menu is photographed anew each time, as Wine
    # may show it before Qt has drawn all of it.
    row_shown() {
        timeout 20 import -window root -crop "${row_w}x${menu_h}+$((menu_x + row_x))+${menu_y}" +repage \
            "$tmp/column.png" 2>/dev/null && convert "$tmp/column.png" -alpha off "$tmp/column.ppm" || return 1
        found=$(compare -metric AE -dissimilarity-threshold $((row_w * row_h)) -subimage-search \
            "$tmp/column.ppm" "$tmp/row.ppm" null: 2>&1)
        [[ $found =~ ^0\ @\ 0,([0-9]+)$ ]]
    }
    if poll 20 row_shown; then
        pass "the menu shows \"$text\" ($state), at $((BASH_REMATCH[1])) px from its top"
    else
        cp "$tmp/row.ppm" "$artefacts/row-not-found.ppm"
        cp "$tmp/column.ppm" "$artefacts/column-not-found.ppm"
        fail "the menu has no row \"$text\" ($state) as Qt draws it here: the closest differs in" \
             "${found% @*} pixels, at ${found#* @ } (the drawn row: $artefacts/row-not-found.ppm, the menu:" \
             "$artefacts/column-not-found.ppm)"
    fi
}

# Everything typed is selected, so that the menu's copy and cut have something to work on; the
# right click leaves the selection as it is.
timeout 10 xdotool key ctrl+a || fail "xdotool could not press Ctrl+A"

clipboard_marked
if open_menu; then
    read_geometry
    menu_geometry=$(xwininfo -id "$menu")
    menu_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$menu_geometry")
    menu_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$menu_geometry")
    menu_w=$(awk '/^ *Width:/ {print $2}' <<<"$menu_geometry")
    menu_h=$(awk '/^ *Height:/ {print $2}' <<<"$menu_geometry")
    echo "The menu: ${menu_w} x ${menu_h} at ${menu_x},${menu_y}"
    # Wine maps the menu's window before Qt has drawn into it: the photograph waits for the items'
    # dark text on the menu's light ground.
    menu_drawn() {
        timeout 20 import -window root -crop "${menu_w}x${menu_h}+${menu_x}+${menu_y}" +repage \
            "$tmp/menu.png" 2>/dev/null || return 1
        [[ $(convert "$tmp/menu.png" -colorspace gray -format '%[fx:minima.r < 0.3 && maxima.r > 0.7]' \
            info: 2>/dev/null) == 1 ]]
    }
    check "the menu is drawn: dark text on a light ground" "the menu was not drawn within 30 s" \
        poll 30 menu_drawn
    # Our own items, which have no mnemonics to choose them by.
    expect_row checked "Souligner les mots arabes inconnus"
    expect_row unchecked "Remplacer le mot par la première proposition avec Espace"
    left=$((win_x < menu_x ? win_x : menu_x))
    top=$((win_y < menu_y ? win_y : menu_y))
    right=$((win_x + win_w > menu_x + menu_w ? win_x + win_w : menu_x + menu_w))
    bottom=$((win_y + win_h > menu_y + menu_h ? win_y + win_h : menu_y + menu_h))
    if timeout 20 import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        "$shot" 2>"$tmp/import.log"; then
        pass "screenshot with the menu open saved as $shot"
    else
        fail "no screenshot of the menu: $(cat "$tmp/import.log")"
    fi
    choose i "Cop&ier"
    expect_clipboard "\"Copier\" copied the selection"
fi

clipboard_marked
if open_menu; then
    choose u "Co&uper"
    expect_clipboard "\"Couper\" cut the selection"
    # The text area is empty once the text is cut: what is typed next is all there is.
    timeout 20 xdotool type --delay 60 "s'" || fail "xdotool could not type"
    expect_text "the text area held nothing after \"Couper\": s' typed then is all of it" 0634
fi

close_window "after the French menu"

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All checks of the French menu under Wine passed."
