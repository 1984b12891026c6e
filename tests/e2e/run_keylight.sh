#!/usr/bin/env bash
# A letter typed on the real keyboard lights its key on the screen: the real program in a private
# X server, "b" typed with xdotool, the beh key's pixels read back from the screen while it is lit
# and a second later.
#
# Usage: run_keylight.sh <kalimora> <layout_points> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.
#
# The light lasts 300 ms and a screenshot takes a good part of that on a busy machine, so "b" is
# typed up to five times, each followed at once by a screenshot, and one lit frame is required;
# nothing in the program is slowed down for the test.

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

sleep 0.5
shot "$artefacts/keylight-resting.png" || die "no screenshot of the resting key"

lit=0 typed=0
for attempt in 1 2 3 4 5; do
    timeout 10 xdotool type b || fail "xdotool could not type"
    typed=$((typed + 1))
    shot "$tmp/lit.png" || continue
    if (($(differing "$artefacts/keylight-resting.png" "$tmp/lit.png") > 0)); then
        lit=$attempt
        cp "$tmp/lit.png" "$artefacts/keylight-lit.png"
        break
    fi
    sleep 0.5
done
if ((lit > 0)); then
    pass "the beh key looks lit just after \"b\" is typed (attempt $lit)"
else
    fail "the beh key never looked other than at rest just after \"b\" was typed ($typed tries)"
fi

sleep 1
shot "$artefacts/keylight-after.png" || die "no screenshot a second later"
after=$(differing "$artefacts/keylight-resting.png" "$artefacts/keylight-after.png")
check "a second later the beh key looks as it did at rest" \
    "a second later $after pixels of the beh key still differ from its resting look" test "$after" -eq 0

# The light teaches; the text is what was typed.
expected=()
for ((i = 0; i < typed; ++i)); do expected+=("${key_unit[$beh]}"); done
expect_text "the text after typing" "${expected[@]}"

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All key light checks passed."
