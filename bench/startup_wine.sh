#!/usr/bin/env bash
# Start-up time of kalimora.exe under Wine beside the Linux program: one run each, in one Xvfb,
# from the start of the process to its window shown on the screen (polled every 20 ms).
# For information only: Wine's own start (its server, its services) is in the Windows figure.
#
#   bench/startup_wine.sh <Linux kalimora> <folder holding kalimora.exe with its DLLs>
set -euo pipefail

linux=${1:?usage: bench/startup_wine.sh <Linux kalimora> <folder of kalimora.exe>}
folder=${2:?usage: bench/startup_wine.sh <Linux kalimora> <folder of kalimora.exe>}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/kalimora/wine-e2e

. "$top/tests/report.sh"
. "$top/tests/xserver.sh"

work=$(mktemp -d)
cleanup() {
    stop_x_server
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
x_server_lifetime=3600
start_x_server "$work" 1280x1024x24 || exit 1
wineserver -k 2>/dev/null || true

# time_to_window <label> <command...>: milliseconds from the start to the first visible window.
time_to_window() {
    local label=$1
    shift
    local start end pid
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "$label: ended without a window" >&2; return 1; }
        sleep 0.02
    done
    end=$(date +%s%N)
    printf '%-40s %6d ms\n' "$label" $(((end - start) / 1000000))
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

time_to_window "Linux (xcb)" env QT_QPA_PLATFORM=xcb "$linux"
# Wine's server kept running between the two starts, as a desktop session running Wine would:
# the first start also starts Wine's services, the second finds them running.
wineserver -p
time_to_window "Windows under Wine, first start" "$top/cmake/wine-run.sh" "$folder/kalimora.exe"
time_to_window "Windows under Wine, second start" "$top/cmake/wine-run.sh" "$folder/kalimora.exe"
