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
# Wine keeps Linux's QT_ variables away from Windows programs, but hands WINEQT_x on as QT_x:
# that is how the tests' QT_QPA_PLATFORM and QT_QPA_FONTDIR reach Qt.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
# The tests' prefix, unless the caller names another (the session under Wine has its own).
tests_prefix=${XDG_CACHE_HOME:-$HOME/.cache}/kalimora/wine
: "${WINEPREFIX:=$tests_prefix}"
# Wine's own chatter on stderr drowns the test's output; its errors still show with WINEDEBUG=err+all.
: "${WINEDEBUG:=-all}"
# No Mono and no Gecko: neither is needed, and Wine would offer to download them.
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1 || true
    # The tests draw on Qt's offscreen platform and run without an X server, yet Windows programs
    # create hidden windows all the same (Qt's event loop has one for its timers): Wine's null
    # display driver gives them one that exists nowhere.
    if [ "$WINEPREFIX" = "$tests_prefix" ]; then
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 || true
    fi
    wineserver --wait || true
fi
exec wine "$@"
