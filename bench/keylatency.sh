#!/usr/bin/env bash
# Key press to changed pixels, the program beside a bare right-to-left text edit of the same size
# and font, in one Xvfb without a window manager.
#
#   bench/keylatency.sh BUILD_DIR [KEYS]
#
# For texts of 0, 10k, 100k and 1M UTF-16 code units in lines of 60, pasted into both windows
# through the X clipboard, KEYS keys ("b", 100 by default) go to each program, interleaved, each
# timed by bench/keylatency from the XTest press to the X Damage report of the text area; for the
# program also to the report of the beh key it lights. Prints medians and 95th percentiles in ms.
set -euo pipefail

build=${1:?usage: bench/keylatency.sh BUILD_DIR [KEYS]}
keys=${2:-100}
program=$build/src/app/kalimora
bare=$build/bench/kalimora_bare_edit
tool=$build/bench/keylatency
for f in "$program" "$bare" "$tool"; do
    [ -x "$f" ] || { echo "keylatency.sh: $f is missing; build it first" >&2; exit 1; }
done
for t in Xvfb xdotool xclip; do
    command -v "$t" >/dev/null || { echo "keylatency.sh: $t is missing (scripts/setup.sh bench installs it)" >&2; exit 1; }
done

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$top/tests/report.sh"
. "$top/tests/xserver.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_x_server
    rm -rf "$work"
}
trap cleanup EXIT

x_server_lifetime=3600
start_x_server "$work" 1280x1024x24 -dpi 96 || exit 1
qt_on_x_server "$work/runtime"
mkdir "$work/bin"
# The program opens the maker's page when it closes; here it opens nothing.
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

window_of() { # pid
    local pid=$1 w=''
    shown() { w=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) && [ -n "$w" ]; }
    poll 30 shown || { echo "keylatency.sh: no window for process $pid" >&2; exit 1; }
    echo "$w"
}
PATH=$work/bin:$PATH "$program" >"$work/program.log" 2>&1 &
pids+=($!)
real_window=$(window_of $!)
"$bare" >"$work/bare.log" 2>&1 &
pids+=($!)
bare_window=$(window_of $!)

# Lines of 60 code units: ten words of five Arabic letters, nine spaces, one line break.
line=$(printf 'مرحبا %.0s' 1 2 3 4 5 6 7 8 9)مرحبا
printf '%-8s %-17s %-17s %-13s %-17s %s\n' size "program med/p95" "bare med/p95" "ratio med/p95" "lit key med/p95" "lit within a frame"
for size in 0 10000 100000 1000000; do
    if [ "$size" -gt 0 ]; then
        head -n $((size / 60)) < <(yes "$line") >"$work/text.txt"
        xclip -selection clipboard -i "$work/text.txt"
        mode=paste
    else
        mode=clear
    fi
    "$tool" --load "$real_window" $mode
    "$tool" --load "$bare_window" $mode
    read -r label _ rm rp _ bm bp _ qm qp _ km kp _ within < <("$tool" "$size" "$keys" "$real_window" "$bare_window")
    printf '%-8s %-17s %-17s %-13s %-17s %s\n' "$label" "$rm / $rp" "$bm / $bp" "${qm}x / ${qp}x" "$km / $kp" "$within"
done
