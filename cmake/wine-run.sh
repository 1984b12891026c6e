#!/bin/sh
# Runs a program of the Windows cross build under Wine, for CTest and for build steps.
# Usage: wine-run.sh [--path DIR]... program.exe [arguments...]
#   --path: a Linux folder where the program finds DLLs (Qt's bin folder, the compiler's runtime).
# The Wine prefix is kept in the cache folder so that it is set up once, not in every test.
set -eu

# Wine's default drive Z: is the Linux root.
while [ "${1:-}" = "--path" ]; do
    WINEPATH="${WINEPATH:+$WINEPATH;}Z:$(printf '%s' "$2" | tr / '\\')"
    shift 2
done
[ -z "${WINEPATH:-}" ] || export WINEPATH
: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/kalimora/wine}"
# Wine's own chatter on stderr drowns the test's output; its errors still show with WINEDEBUG=err+all.
: "${WINEDEBUG:=-all}"
# No Mono and no Gecko: neither is needed, and Wine would offer to download them.
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
fi
exec wine "$@"
