#!/usr/bin/env bash
# Builds Kalimora arabe (installing what is missing first) and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" run "$top/build"
no_display() {
    echo "kalimora: no display available ($1); start it from a desktop session." >&2
    exit 1
}
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    [ -n "${DISPLAY:-}" ] || no_display "DISPLAY and WAYLAND_DISPLAY are unset"
    # A local display whose server socket is missing would only give a toolkit error.
    if [[ "$DISPLAY" =~ ^:([0-9]+) ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]; then
        no_display "no X server answers on DISPLAY=$DISPLAY"
    fi
fi
exec "$top/build/src/app/kalimora" "$@"
