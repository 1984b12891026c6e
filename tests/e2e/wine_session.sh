# Shared by the sessions with the Windows program under Wine, sourced after they have set `exe`
# (a Linux path, or a Windows one such as C:\Program Files\Kalimora arabe\kalimora.exe in the
# prefix where the installer put it), `layout_exe`, `artefacts` and `here`, and sourced report.sh:
# the prefix, the program's folder as Linux and as the program see it, the wrappers that run the
# program and the layout helper through Wine, then common.sh's X server and helpers, and Wine's
# server up before the program starts.
# `wine_locale` (default C.UTF-8) is the locale Wine and the program see, `wine_trace` the file
# where the program's calls to ShellExecuteW and CreateFileW are kept (`shell_trace`; default
# wine-shell-trace.log in the artefact folder), and `e2e_lifetime` (default 420) as in common.sh.
# Sets `wine_string`, which spells a text as Wine's trace does.
# Environment: KALIMORA_WINE_RUN (cmake/wine-run.sh); KALIMORA_WINE_PREFIX: the prefix (default:
# one of the sessions' own, kept between runs).

if ! command -v wine >/dev/null 2>&1; then
    echo "SKIP: the Windows session needs 'wine' (Debian packages wine, wine64);" \
         "scripts/windows.sh installs it"
    exit $Skip
fi
wine_run=${KALIMORA_WINE_RUN:?}

# A prefix of its own, so that no Wine process of the other tests (started without this X
# server) serves this session; kept between runs because making one takes a minute.
export WINEPREFIX=${KALIMORA_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kalimora/wine-e2e}
# The program's folder on Linux (for its files) and as the program sees it (for its DLLs).
if [[ $exe =~ ^[A-Za-z]:\\ ]]; then
    windows_folder=${exe%\\*}
    drive=${exe:0:1}
    deployed=$WINEPREFIX/drive_${drive,,}$(printf '%s' "${windows_folder:2}" | tr '\\' /)
else
    deployed=$(cd "$(dirname "$exe")" && pwd)
    windows_folder=Z:$(printf '%s' "$deployed" | tr / '\\')
fi
# Wine takes its user's locale and language from Linux's, and hands an address to the opener in
# the locale's character set: UTF-8 keeps the Arabic.
export LC_ALL=${wine_locale:-C.UTF-8}
wineserver -k 2>/dev/null

wrappers=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-wine.XXXXXX")
trap 'rm -rf "$wrappers"' EXIT
# Windows console programs end their lines with CR LF.
cat >"$wrappers/layout_points" <<EOF
#!/bin/sh
WINEPATH='$windows_folder' "$wine_run" "$layout_exe" | tr -d '\r'
EOF
# Qt on Windows picks its own platform plugin: the Linux session's choice must not reach it.
# Wine's trace keeps, of its shell's execution channel, every ShellExecuteW call with its
# arguments, as the program made it, and of its file channel, every file the program opens
# (CreateFileW with the name, then on the same thread what it returned); the rest of the file
# channel, large, is left out.
shell_trace=${wine_trace:-$artefacts/wine-shell-trace.log}
cat >"$wrappers/kalimora" <<EOF
#!/bin/bash
unset QT_QPA_PLATFORM
WINEDEBUG=-all,trace+exec,trace+file exec "$wine_run" "$exe" \\
    2> >(grep -a --line-buffered -E ':(SHELL_execute|CreateFileW) ' >"$shell_trace")
EOF
chmod +x "$wrappers/layout_points" "$wrappers/kalimora"
program=$wrappers/kalimora
layout_tool=$wrappers/layout_points
# Wine needs longer than the Linux program: the server, the window and the first start of
# the prefix, the dictionary and, in the installer's session, the installer.
e2e_lifetime=${e2e_lifetime:-420}
. "$here/common.sh"
# common.sh replaces the EXIT trap with its own; Wine's processes of this prefix go too.
trap 'cleanup; wineserver -k 2>/dev/null; rm -rf "$wrappers"' EXIT
# The layout helper ran before the X server: a fresh start lets every Wine process see it.
wineserver -k 2>/dev/null
# Wine's server and services are up before the program starts, as on a desktop that runs Wine,
# so that the program's own start fits in the wait for its window.
wineserver -p
"$wine_run" cmd /c exit >/dev/null 2>&1 || fail "Wine did not start with the X server"

# wine_string <text>: the text as Wine's trace writes a wide string, its non-ASCII units as \xxxx.
wine_string() {
    python3 -c 'import sys
s = sys.argv[1]
print("".join(c if 32 <= ord(c) < 127 and c not in "\\\"" else
              "\\" + c if c in "\\\"" else "\\%04x" % ord(c) for c in s))' "$1"
}

# opened_beside <file name>: the program opened the file of that name in its folder, and Windows
# gave it a handle: a CreateFileW call of the trace names it, and the next CreateFileW line of the
# same thread returns something other than INVALID_HANDLE_VALUE.
opened_beside() {
    folder=$(wine_string "$windows_folder\\") name="$1\"" awk '
        BEGIN { folder = ENVIRON["folder"]; name = ENVIRON["name"] }
        { thread = substr($0, 1, index($0, ":") - 1) }
        /:CreateFileW L"/ { asked[thread] = index($0, folder) && index($0, name); next }
        /:CreateFileW returning / { if (asked[thread] && $NF !~ /^[fF]+$/) found = 1; asked[thread] = 0 }
        END { exit !found }' "$shell_trace"
}
