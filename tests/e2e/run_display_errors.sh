#!/usr/bin/env bash
# Starts the program where no display can be reached, whatever platform is asked for: each time
# one line on standard error naming what was tried, status 1, and nothing of the toolkit's own
# abort (its advice to reinstall the program, status 134).
#
# Usage: run_display_errors.sh <kalimora>
# Exit status: 0 passed, 1 failed, 77 skipped because python3 (which leaves a dead socket) is missing.

set -uo pipefail

program=${1:?usage: run_display_errors.sh <kalimora>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit $Skip; }

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
# A Wayland socket that nobody serves: bound, then its server gone, as after a compositor crash.
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' "$runtime/wayland-dead"
# An X display number with no server behind it.
free=97
while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]]; do free=$((free + 1)); done

# expect <name> <expected line> <env assignment...> [-- program arguments]: the program started in a
# clean environment with only the given variables.
expect() {
    local name=$1 expected=$2
    shift 2
    local vars=() args=()
    while [[ $# -gt 0 && $1 != -- ]]; do vars+=("$1"); shift; done
    [[ ${1:-} == -- ]] && shift
    args=("$@")
    local out rc
    out=$(env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" "${vars[@]}" \
        timeout 20 "$program" "${args[@]}" 2>&1 >/dev/null)
    rc=$?
    if [[ $rc -eq 1 && $out == "$expected" ]]; then
        pass "$name: status 1 and '$out'"
    else
        fail "$name: status $rc and '$out' (expected status 1 and '$expected')"
    fi
}

expect "nothing set" \
    "kalimora: cannot connect to an X display (DISPLAY is not set)"
expect "X asked for, no DISPLAY" \
    "kalimora: cannot connect to an X display (DISPLAY is not set)" QT_QPA_PLATFORM=xcb
expect "DISPLAY with no server" \
    "kalimora: cannot connect to the X display \":$free\"" DISPLAY=:$free
expect "-display with no server" \
    "kalimora: cannot connect to the X display \":$free\"" -- -display :$free
expect "WAYLAND_DISPLAY on a dead socket, then X" \
    "kalimora: cannot connect to the Wayland display \"wayland-dead\" or to the X display \":$free\"" \
    WAYLAND_DISPLAY=wayland-dead DISPLAY=:$free
expect "Wayland asked for, dead socket" \
    "kalimora: cannot connect to the Wayland display \"wayland-dead\"" \
    WAYLAND_DISPLAY=wayland-dead QT_QPA_PLATFORM=wayland
expect "a Wayland session announced, no socket" \
    "kalimora: cannot connect to the Wayland display \"wayland-0\" (WAYLAND_DISPLAY is not set) or to an X display (DISPLAY is not set)" \
    XDG_SESSION_TYPE=wayland
expect "-platform overrides QT_QPA_PLATFORM" \
    "kalimora: cannot connect to the X display \":$free\"" QT_QPA_PLATFORM=offscreen DISPLAY=:$free -- -platform xcb

[[ $failures -eq 0 ]]
