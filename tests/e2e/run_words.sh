#!/usr/bin/env bash
# The spelling proposals as a person reaches them: words typed in Latin letters, the context
# menu opened with a right click on a word and with the Menu key, the first proposal chosen with
# Down and Enter, and the text read back through "copier".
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

salam=(0633 0627 0644 0627 0645)  # "salam" through the filter
kitab=(0643 0625 062A 0627 0628)  # "kitab" through the filter
space=0020

# units_to_text <units...>: the text that the code units spell, for the log.
units_to_text() {
    local hex
    hex=$(printf '%s' "$*" | tr -d ' ' | sed 's/\(..\)/\\x\1/g')
    printf '%b' "$hex" | iconv -f UTF-16BE -t UTF-8
}

# choose_first_proposal: Down and Enter in the open menu, as a person picks its first line.
choose_first_proposal() {
    sleep 0.5 # the menu maps; keys sent before it takes the grab would reach the text area
    timeout 10 xdotool key Down Return || fail "xdotool could not press Down and Enter"
    sleep 0.3
}

# The first word of the copied text, and the rest after its first blank.
split_copied() {
    first_units=${copied_units%% 0020 *}
    rest_units=${copied_units#"$first_units"}
}

launch
timeout 20 xdotool type --delay 40 "salam kitab " || fail "xdotool could not type"
expect_text "salam kitab typed" "${salam[@]}" $space "${kitab[@]}" $space
# The dictionary is read on a worker once the window shows; the marks settle after the last key.
# Nothing outside the program shows when that is done, so the run gives it ample time.
sleep "${KALIMORA_E2E_DICTIONARY_WAIT:-3}"

# --- A right click on the first word --------------------------------------------------------------
# The text runs right to left: its first word ends at the right edge of the first line.
read_geometry
x=$((win_x + 838 - 30))
y=$((win_y + 18))
timeout 10 xdotool mousemove "$x" "$y" click 3 || fail "xdotool could not right-click"
choose_first_proposal
copy_text
split_copied
first_word=$(units_to_text "$first_units")
echo "right click on the first word, first proposal: $first_word"
check "the first word was replaced by a proposal" "the first word is still '$first_word'" \
    test "$first_units" != "$(join_units "${salam[@]}")" -a -n "$first_units"
check "the rest of the text is unchanged" "the rest became '$rest_units'" \
    test "$rest_units" = " $(join_units $space "${kitab[@]}" $space)"

# --- The Menu key with the caret right after "kitab" ----------------------------------------------
timeout 10 xdotool key ctrl+a || fail "xdotool could not select all"
timeout 20 xdotool type --delay 40 "salam kitab" || fail "xdotool could not type"
expect_text "salam kitab typed again" "${salam[@]}" $space "${kitab[@]}"
timeout 10 xdotool key Menu || fail "xdotool could not press Menu"
choose_first_proposal
copy_text
last_units=${copied_units##* 0020 }
last_word=$(units_to_text "$last_units")
echo "Menu key after kitab, first proposal: $last_word"
check "the word at the caret was replaced by a proposal" "the last word is still '$last_word'" \
    test "$last_units" != "$(join_units "${kitab[@]}")" -a -n "$last_units"
check "the first word is unchanged" "the text became '$copied_units'" \
    test "${copied_units%% 0020 *}" = "$(join_units "${salam[@]}")"
timeout 20 import -window "$win" "$artefacts/screenshot-words.png" 2>/dev/null || echo "(no screenshot)"

close_window "after the proposals"

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All end-to-end checks of the proposals passed."
