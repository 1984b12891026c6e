#!/usr/bin/env bash
# The words as a person meets them, typed in Latin letters: "kitab" and the list of proposals
# under it, taken with Down and Enter; the context menu opened with a right click on a word and
# with the Menu key, its first proposal taken with Down and Enter; "sa3a" in chat spelling and its
# list, Down and Enter; the list again on a screen scaled by two. Each time the text is read back through "copier". Every wait is on what the
# program shows: the list and the red waves on the screen, the menu's window. A picture of the
# window with the list showing is kept in the artefact folder.
#
# Usage: run_words.sh <kalimora> <layout_points> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool or the Arabic dictionary is missing.

set -uo pipefail

program=${1:?usage: run_words.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_words.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_words.sh <kalimora> <layout_points> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dictionary=${KALIMORA_DICTIONARY_DIR:-/usr/share/hunspell}
if [[ ! -r $dictionary/ar.aff || ! -r $dictionary/ar.dic ]]; then
    echo "SKIP: no Arabic Hunspell dictionary in $dictionary (Debian package hunspell-ar)"
    exit 77
fi
. "$here/../report.sh"
. "$here/common.sh"
command -v compare >/dev/null || { echo "SKIP: 'compare' is missing (Debian package imagemagick)"; exit $Skip; }

salam=(0633 0627 0644 0627 0645)  # "salam" through the filter
kitab=(0643 0625 062A 0627 0628)  # "kitab" through the filter
salam_meant=(0633 0644 0627 0645) # what the dictionary has for them
kitab_meant=(0643 062A 0627 0628)
sa3a_meant=(0633 0627 0639 0629)  # "sa3a": the digit of chat spelling stands for ain
space=0020
# Reading the dictionary takes seconds, many more under the sanitizers.
dictionary_wait=${KALIMORA_E2E_DICTIONARY_WAIT:-60}

# units_to_text <units...>: the text that the code units spell, for the log.
units_to_text() {
    local hex
    hex=$(printf '%s' "$*" | tr -d ' ' | sed 's/\(..\)/\\x\1/g')
    printf '%b' "$hex" | iconv -f UTF-16BE -t UTF-8
}

# Under the first line of the text, where the list of its first word shows: the rows' right half,
# clear of the line itself (the caret, the waves).
list_area=(420 44 410 110)
remember_list_area() { grab_region "$tmp/no-list.png" "${list_area[@]}"; }
list_showing() {
    grab_region "$tmp/list.png" "${list_area[@]}" || return 1
    local changed
    changed=$(compare -metric AE "$tmp/no-list.png" "$tmp/list.png" null: 2>&1)
    [[ $changed =~ ^[0-9]+$ ]] && ((changed > 200 * scale * scale))
}

menu_open() { (($(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l) >= 2)); }
menu_closed() { ! menu_open; }

# choose_first_proposal: Down and Enter in the open menu, as a person picks its first line. The
# menu's window shows once the program has opened it, and from then on every key goes to it.
choose_first_proposal() {
    poll 10 menu_open || { fail "the menu did not open"; return; }
    timeout 10 xdotool key Down Return || fail "xdotool could not press Down and Enter"
    poll 10 menu_closed || fail "the menu stayed open after Enter"
}

# The list shows other rows than it did for "kita": those for the word as it now is. The rows of
# the word before stay in place until the new ones come, or go when the new ones are late, and
# keys pressed meanwhile are held for the new rows, or dropped if those never come.
list_changed_since_kita() {
    list_showing || return 1
    local changed
    changed=$(compare -metric AE "$tmp/kita-list.png" "$tmp/list.png" null: 2>&1)
    [[ $changed =~ ^[0-9]+$ ]] && ((changed > 50 * scale * scale))
}

# kitab_down_enter <what> <screenshot>: "kitab" typed in an empty text, the list waited for under
# it and pictured, then Down and Enter; the text must be its first row. "kita" has a list too:
# it is awaited first, so that the list for "kitab" is told from it.
kitab_down_enter() {
    local what=$1 picture=$2
    remember_list_area
    timeout 20 xdotool type --delay 40 "kita" || fail "xdotool could not type"
    poll "$dictionary_wait" list_showing || fail "$what: no list of proposals under \"kita\" within $dictionary_wait s"
    cp "$tmp/list.png" "$tmp/kita-list.png"
    timeout 20 xdotool type "b" || fail "xdotool could not type"
    if poll "$dictionary_wait" list_changed_since_kita; then
        pass "$what: the list of proposals shows under \"kitab\""
        timeout 20 import -window "$win" "$artefacts/$picture" 2>/dev/null || echo "(no screenshot)"
    else
        fail "$what: no list of proposals under \"kitab\" within $dictionary_wait s"
    fi
    timeout 10 xdotool key Down Return || fail "xdotool could not press Down and Enter"
    expect_text "$what: kitab, Down, Enter" "${kitab_meant[@]}"
}

# --- "kitab", Down, Enter ------------------------------------------------------------------------
launch
kitab_down_enter "at scale 1" screenshot-words-list.png

# --- "salam kitab ", a right click on the first word ---------------------------------------------
timeout 10 xdotool key ctrl+a BackSpace || fail "xdotool could not empty the text"
timeout 20 xdotool type --delay 40 "salam kitab " || fail "xdotool could not type"
poll 20 wave_under_first_word || fail "no wave under \"salam\""
# The text runs right to left: its first word ends at the right edge of the first line.
timeout 10 xdotool mousemove "$((win_x + 838 - 30))" "$((win_y + 18))" click 3 || fail "xdotool could not right-click"
choose_first_proposal
expect_text "salam kitab, a right click on salam, Down, Enter" \
    "${salam_meant[@]}" $space "${kitab[@]}" $space

# --- The Menu key with the caret right after "kitab" ----------------------------------------------
timeout 10 xdotool key ctrl+a || fail "xdotool could not select all"
timeout 20 xdotool type --delay 40 "salam kitab" || fail "xdotool could not type"
expect_text "salam kitab typed again" "${salam[@]}" $space "${kitab[@]}"
timeout 10 xdotool key Menu || fail "xdotool could not press Menu"
choose_first_proposal
expect_text "the Menu key after kitab, Down, Enter" "${salam[@]}" $space "${kitab_meant[@]}"
timeout 20 import -window "$win" "$artefacts/screenshot-words.png" 2>/dev/null || echo "(no screenshot)"

# --- "sa3a", Down, Enter: a word in chat spelling gets the list --------------------------------------
timeout 10 xdotool key ctrl+a BackSpace || fail "xdotool could not empty the text"
remember_list_area
timeout 20 xdotool type --delay 40 "sa3a" || fail "xdotool could not type"
# Down and Enter act on the rows of the word as it now is, even while those of "sa3" still show.
if poll "$dictionary_wait" list_showing; then
    pass "the list of proposals shows under \"sa3a\""
else
    fail "no list of proposals under \"sa3a\" within $dictionary_wait s"
fi
timeout 10 xdotool key Down Return || fail "xdotool could not press Down and Enter"
expect_text "sa3a, Down, Enter" "${sa3a_meant[@]}"
close_window "after the proposals"

# --- The list on a screen scaled by two ------------------------------------------------------------
launch QT_SCALE_FACTOR=2
scale=2
kitab_down_enter "at scale 2" screenshot-words-list-scale2.png
close_window "at scale 2"
scale=1

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All end-to-end checks of the proposals passed."
