#!/usr/bin/env bash
# The real program under load, driven as a person would in a private X server: a megabyte pasted
# through the X clipboard, thousands of on-screen key clicks and typed apostrophes, look-ups that
# the desktop cannot take (an address beyond the system's argument limit, then no opener at all),
# and a clipboard round trip of marks, line breaks and characters beyond the Basic Multilingual
# Plane. The text is compared byte for byte after every step: nothing may be lost.
#
# Usage: run_stress.sh <kalimora> <layout_points> <artefact dir>
# Environment: as run_e2e.sh, and
#   KALIMORA_E2E_CLICKS       key clicks (default 10000; a tenth as many apostrophes are typed)
#   KALIMORA_E2E_CLICK_DELAY  milliseconds between clicks (default 3)
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.
#
# Clicks go in batches, each followed by a copy that waits for the program to catch up, so that a
# lost click is found near where it was lost. The window manager runs without its click-to-focus
# binding (see openbox-stress-rc.xml).

set -uo pipefail

program=${1:?usage: run_stress.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_stress.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_stress.sh <kalimora> <layout_points> <artefact dir>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
clicks=${KALIMORA_E2E_CLICKS:-10000}
click_delay=${KALIMORA_E2E_CLICK_DELAY:-3}
e2e_lifetime=1800
e2e_wm_config=openbox-stress-rc.xml
# Lengths in bytes, whatever the locale the script was started in.
LC_ALL=C
. "$here/../report.sh"
. "$here/common.sh"

# --- Texts, written as UTF-8 bytes so that the shell's locale does not matter ------------------
heh=$'\xd9\x87'                           # the letter the clicked key appends
allah_head=$'\xd8\xa7\xd9\x84\xd9\x84'   # what an apostrophe puts before a final heh: alef lam lam
seen=$'\xd8\xb3'

# About a megabyte in numbered lines: Arabic with vowel marks and a shadda, Latin, both kinds of
# digits, two characters beyond the BMP, a no-break space and the characters that mean something
# inside a web address.
megabyte=$tmp/megabyte.txt
{
    line_head=$'\xd8\xb3\xd9\x8e\xd9\x84\xd9\x8e\xd8\xa7\xd9\x85\xd9\x8c \xd9\x85\xd9\x8f\xd8\xad\xd9\x8e\xd9\x85\xd9\x91\xd9\x8e\xd8\xaf salam'
    line_tail=$'\xd9\xa4\xd9\xa5\xd9\xa6 \xf0\x9d\x94\xb8\xf0\x9f\x98\x80 a\xc2\xa0b #&%+?='
    bytes=0 i=0
    while ((bytes < 1024 * 1024)); do
        line="$line_head $i $line_tail"
        ((i > 0)) && printf '\n'
        printf '%s' "$line"
        bytes=$((bytes + ${#line} + 1))
        i=$((i + 1))
    done
} >"$megabyte"

# repeat <text> <count>: the text that many times over.
repeat() {
    local n
    for ((n = 0; n < $2; n++)); do printf '%s' "$1"; done
}

# --- Reading the whole text back ------------------------------------------------------------------
# copy_to <file>: clicks "copier", waits for the program to put its text on the X clipboard and
# writes it to the file. The wait also lets the program catch up with the clicks sent before: a
# megabyte laid out under the sanitizers, on a busy machine, takes minutes.
readonly StressMarker=e2e-stress-marker
copy_to() {
    printf '%s' "$StressMarker" | xclip -selection clipboard -i >/dev/null 2>&1
    marker_back() { [[ $(timeout 5 xclip -o -selection clipboard 2>/dev/null | head -c 64) == "$StressMarker" ]]; }
    poll 10 marker_back || die "the marker did not reach the clipboard"
    click SpeedButton75
    replaced() { ! marker_back; }
    local started=$SECONDS
    poll 800 replaced || return 1
    echo "      (copied $((SECONDS - started)) s after the click)"
    timeout 60 xclip -o -selection clipboard >"$1" 2>/dev/null
}

# expect_file <what> <expected file>: the program's text is exactly the file's bytes.
expect_file() {
    local what=$1 expected=$2
    if ! copy_to "$tmp/copied.txt"; then
        fail "$what: nothing was copied"
        return 1
    fi
    if cmp -s "$tmp/copied.txt" "$expected"; then
        pass "$what: the text is exact ($(wc -c <"$expected") bytes)"
    else
        fail "$what: the text differs from the expected $(wc -c <"$expected") bytes" \
             "($(wc -c <"$tmp/copied.txt") copied; $(cmp "$tmp/copied.txt" "$expected" 2>&1 | head -n1))"
        return 1
    fi
}

still_running() {
    check "$1: the program still runs" "$1: the program has ended" kill -0 "$app_pid"
}

# --- A megabyte, then the keys --------------------------------------------------------------------
# Only the stand-in opener on the PATH: taking it away leaves the program with no opener at all.
launch_path=$tmp/bin launch

# The text area's scroll bar, at its left: without a handle while the text is empty, with one once
# the megabyte is in. The copy that checks the paste puts a marker on the clipboard, which a paste
# still waiting for its turn would take instead of the megabyte: the paste is awaited on the
# screen first.
scroll_bar() { grab_region "$1" 1 1 16 164; }
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'; }
bar_at_rest() {
    scroll_bar "$tmp/bar-first.png" && (($(identify -format '%k' "$tmp/bar-first.png" 2>/dev/null || echo 0) > 1)) &&
        scroll_bar "$tmp/bar-empty.png" && (($(pixels_differing "$tmp/bar-first.png" "$tmp/bar-empty.png") == 0))
}
poll 60 bar_at_rest || die "the text area's scroll bar was never drawn at rest"
timeout 60 xclip -selection clipboard -i <"$megabyte" >/dev/null 2>&1 || die "xclip could not take the megabyte"
timeout 10 xdotool key ctrl+v || fail "xdotool could not press Ctrl+V"
bar_changed() { scroll_bar "$tmp/bar.png" && (($(pixels_differing "$tmp/bar-empty.png" "$tmp/bar.png") > 0)); }
poll 800 bar_changed || die "the megabyte never reached the text area: its scroll bar did not change"
cp "$megabyte" "$tmp/expected.txt"
expect_file "a megabyte pasted with Ctrl+V" "$tmp/expected.txt" || die "the paste went wrong"

heh_key=''
for name in "${!key_unit[@]}"; do
    [[ ${key_unit[$name]} == 0647 ]] && heh_key=$name
done
[[ -n $heh_key ]] || die "no key appends heh"
heh_x=$((win_x + (2 * box_left[$heh_key] + box_width[$heh_key]) / 2))
heh_y=$((win_y + (2 * box_top[$heh_key] + box_height[$heh_key]) / 2))

batch=1000
started=$SECONDS
for ((done_clicks = 0; done_clicks < clicks; done_clicks += batch)); do
    n=$((clicks - done_clicks < batch ? clicks - done_clicks : batch))
    timeout 300 xdotool mousemove "$heh_x" "$heh_y" click --repeat "$n" --delay "$click_delay" 1 \
        || fail "xdotool could not click $n times"
    repeat "$heh" "$n" >>"$tmp/expected.txt"
    expect_file "$((done_clicks + n)) clicks on the heh key" "$tmp/expected.txt" || die "a click was lost"
done
echo "      ($clicks clicks in $((SECONDS - started)) s, copies included)"

# Each apostrophe turns the final heh into the word Allah, which ends in heh again.
apostrophes=$((clicks / 10))
started=$SECONDS
typed=0
while ((typed < apostrophes)); do
    n=$((apostrophes - typed < 250 ? apostrophes - typed : 250))
    timeout 120 xdotool type --delay 2 "$(repeat "'" "$n")" || fail "xdotool could not type"
    typed=$((typed + n))
done
{
    head -c "$(($(wc -c <"$tmp/expected.txt") - ${#heh}))" "$tmp/expected.txt"
    repeat "$allah_head" "$apostrophes"
    printf '%s' "$heh"
} >"$tmp/expected-apostrophes.txt"
mv "$tmp/expected-apostrophes.txt" "$tmp/expected.txt"
expect_file "$apostrophes typed apostrophes" "$tmp/expected.txt"
echo "      ($apostrophes apostrophes in $((SECONDS - started)) s, copy included)"

# --- Look-ups the desktop cannot take -------------------------------------------------------------
# The address of a megabyte is far beyond what one argument may hold: the opener is never reached,
# nothing is shown, and the program and its text carry on. The copy after each click shows that
# the program has handled it (it takes its input in order); then any opener it started has
# recorded its address once none is left running.
about_or_box() { xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1; }
for lookup_button in SpeedButton46 SpeedButton97; do
    before=$(opened_count)
    click "$lookup_button"
    expect_file "$lookup_button with the megabyte, then a copy" "$tmp/expected.txt"
    poll 20 openers_done || fail "$lookup_button with the megabyte: a stand-in opener still runs"
    check "$lookup_button with the megabyte: the opener was not reached" \
        "$lookup_button with the megabyte: the opener got $(($(opened_count) - before)) address(es)" \
        test "$(opened_count)" -eq "$before"
    still_running "$lookup_button with the megabyte"
    check "$lookup_button with the megabyte: no other window appeared" \
        "$lookup_button with the megabyte: another window appeared: $(about_or_box)" test -z "$(about_or_box)"
done

# No opener at all, with a short text: nothing, and again the program carries on. The copy shows
# that the click was handled before the opener comes back.
click SpeedButton30
timeout 20 xdotool type --delay 40 "s #" || fail "xdotool could not type"
printf '%s #' "$seen" >"$tmp/short.txt"
mv "$tmp/bin/xdg-open" "$tmp/xdg-open.away"
click SpeedButton46
expect_file "a look-up with no opener installed, then a copy" "$tmp/short.txt"
still_running "a look-up with no opener installed"
check "with no opener, no other window appeared" "with no opener, another window appeared" \
    test -z "$(about_or_box)"
mv "$tmp/xdg-open.away" "$tmp/bin/xdg-open"
# The next click reaches the desktop again.
click SpeedButton46
expect_opened "with the opener back, the Bing logo" "http://$host_bing/search?q=${seen}%20%23"

# --- The clipboard round trip ---------------------------------------------------------------------
# Vowel marks and a shadda, line breaks (one of them final), characters beyond the BMP.
printf '%s' $'\xd8\xa8\xd9\x8e\xd9\x91\xd9\x8f\xd9\x90\xd9\x92\n\n\xf0\x9f\x98\x80\xf0\x9d\x94\xb8 \xf0\x9f\x87\xb2\xf0\x9f\x87\xa6\n' \
    >"$tmp/marks.txt"
click SpeedButton30
timeout 10 xclip -selection clipboard -i <"$tmp/marks.txt" >/dev/null 2>&1 || fail "xclip could not take the text"
timeout 10 xdotool key ctrl+v || fail "xdotool could not press Ctrl+V"
expect_file "marks, line breaks and characters beyond the BMP, pasted and copied" "$tmp/marks.txt"

close_window "after the megabyte"

expect_nothing_more_opened

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All stress checks passed."
