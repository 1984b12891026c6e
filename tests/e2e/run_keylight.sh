#!/usr/bin/env bash
# A letter typed on the real keyboard lights its key on the screen: the real program in a private
# X server, "b" typed with xdotool, the beh key's pixels read back from the screen while it is lit
# and once the light has gone out.
#
# Usage: run_keylight.sh <kalimora> <layout_points> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.
#
# The light lasts 300 ms and a screenshot takes a good part of that on a busy machine, so "b" is
# typed again, each time followed at once by a screenshot, until one shows the key lit; nothing
# in the program is slowed down for the test.

set -uo pipefail

program=${1:?usage: run_keylight.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_keylight.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_keylight.sh <kalimora> <layout_points> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"
e2e_lifetime=100
. "$here/common.sh"

launch
beh=SpeedButton42
# The beh key's rectangle on the screen.
key_geometry="${box_width[$beh]}x${box_height[$beh]}+$((win_x + box_left[$beh]))+$((win_y + box_top[$beh]))"
# The pointer well away from the keys, so that no hover look gets into the pictures.
timeout 10 xdotool mousemove 0 0 || fail "xdotool could not move the pointer"

# shot <file>: the key's place on the screen, as a picture without metadata that would differ.
shot() { timeout 20 import -window root -crop "$key_geometry" +repage -strip "png:$1" 2>/dev/null; }
# differing <a> <b>: how many pixels of the two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }

# colours <file>: how many colours the picture holds; one while nothing is drawn there yet.
colours() { identify -format '%k' "$1" 2>/dev/null || echo 0; }
# At rest once drawn: more than one colour, and the same in two pictures in a row.
resting=$artefacts/keylight-resting.png
drawn_at_rest() {
    shot "$tmp/rest.png" && (($(colours "$tmp/rest.png") > 1)) && shot "$resting" &&
        (($(differing "$tmp/rest.png" "$resting") == 0))
}
poll 30 drawn_at_rest || die "the beh key was never drawn, the same in two pictures in a row"

typed=0
typed_and_lit() {
    timeout 10 xdotool type b || return 1
    typed=$((typed + 1))
    shot "$tmp/lit.png" && (($(differing "$resting" "$tmp/lit.png") > 0))
}
if poll 30 typed_and_lit; then
    cp "$tmp/lit.png" "$artefacts/keylight-lit.png"
    pass "the beh key looks lit just after \"b\" is typed (attempt $typed)"
else
    fail "the beh key never looked other than at rest just after \"b\" was typed ($typed tries)"
fi

back_at_rest() { shot "$artefacts/keylight-after.png" && (($(differing "$resting" "$artefacts/keylight-after.png") == 0)); }
check "the light goes out: the beh key looks as it did at rest again" \
    "the beh key never looked as it did at rest again" poll 10 back_at_rest

# The light teaches; the text is what was typed.
expected=()
for ((i = 0; i < typed; ++i)); do expected+=("${key_unit[$beh]}"); done
expect_text "the text after typing" "${expected[@]}"

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All key light checks passed."
