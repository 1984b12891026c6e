#!/usr/bin/env bash
# A person's session with the Windows program under Wine, as run_e2e.sh does with the Linux one:
# a private X server with a small window manager, real key presses and clicks (xdotool), the
# text read back through the X clipboard (which Wine shares with its own), and the addresses
# that ShellExecuteW hands to Wine recorded by the stand-in `xdg-open` that Wine's browser
# launcher finds first on the PATH.
#
# Usage: run_wine_e2e.sh <kalimora.exe> <e2e_layout_points.exe> <artefact dir>
#   The program is run from its deployed folder, with the DLLs and plugins a user gets.
# Environment: KALIMORA_SITE_NAME, KALIMORA_SITE_ADDRESS, KALIMORA_HOST_BING,
#   KALIMORA_HOST_TRANSLATE (the configured values), KALIMORA_WINE_RUN (cmake/wine-run.sh).
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.

set -uo pipefail

usage="usage: run_wine_e2e.sh <kalimora.exe> <e2e_layout_points.exe> <artefact dir>"
exe=${1:?$usage}
layout_exe=${2:?$usage}
artefacts=${3:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

if ! command -v wine >/dev/null 2>&1; then
    echo "SKIP: the Windows session needs 'wine' (Debian packages wine, wine64);" \
         "scripts/windows.sh installs it"
    exit $Skip
fi
wine_run=${KALIMORA_WINE_RUN:?}
deployed=$(cd "$(dirname "$exe")" && pwd)

# A prefix of its own, so that no Wine process of the other tests (started without this X
# server) serves this session; kept between runs because making one takes a minute.
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/kalimora/wine-e2e
# Wine hands the address to the opener in the locale's character set: UTF-8 keeps the Arabic.
export LC_ALL=C.UTF-8
wineserver -k 2>/dev/null

wrappers=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-wine.XXXXXX")
trap 'rm -rf "$wrappers"' EXIT
# Windows console programs end their lines with CR LF.
cat >"$wrappers/layout_points" <<EOF
#!/bin/sh
"$wine_run" --path "$deployed" "$layout_exe" | tr -d '\r'
EOF
# Qt on Windows picks its own platform plugin: the Linux session's choice must not reach it.
# Wine's trace of the shell's execution channel records every ShellExecuteW call with its
# arguments, as the program made it.
shell_trace=$artefacts/wine-shell-trace.log
cat >"$wrappers/kalimora" <<EOF
#!/bin/sh
unset QT_QPA_PLATFORM
WINEDEBUG=-all,trace+exec exec "$wine_run" "$exe" 2>"$shell_trace"
EOF
chmod +x "$wrappers/layout_points" "$wrappers/kalimora"
program=$wrappers/kalimora
layout_tool=$wrappers/layout_points
# Wine needs longer than the Linux program: the server, the window and the first start of
# the prefix.
e2e_lifetime=300
. "$here/common.sh"
# common.sh replaces the EXIT trap with its own; Wine's processes of this prefix go too.
trap 'cleanup; wineserver -k 2>/dev/null; rm -rf "$wrappers"' EXIT
# The layout helper ran before the X server: a fresh start lets every Wine process see it.
wineserver -k 2>/dev/null
# Wine's server and services are up before the program starts, as on a desktop that runs Wine,
# so that the program's own start fits in the wait for its window.
wineserver -p
"$wine_run" cmd /c exit >/dev/null 2>&1 || fail "Wine did not start with the X server"

started=$SECONDS
launch
echo "The window appeared $((SECONDS - started)) s after the start (Wine included)"

expect_first_sight

# Typed on the physical keyboard: the filter turns them into Arabic letters.
timeout 20 xdotool type --delay 60 "salam" || fail "xdotool could not type"
timeout 20 xdotool type --delay 60 "s'" || fail "xdotool could not type"
typed_arabic=(0633 0627 0644 0627 0645 0634) # seen alef lam alef meem, sheen
expect_text "salam and s' typed" "${typed_arabic[@]}"

# An on-screen key appends its letter at the end.
first_key=${row_letters1[0]}
click "$first_key"
expect_text "the on-screen key $first_key" "${typed_arabic[@]}" "${key_unit[$first_key]}"

save_screenshot screenshot-wine.png

# A logo and a flag: the text goes into the address as it is (the Arabic letters as UTF-8 here).
unit=$(lower "${key_unit[$first_key]}")
text=$(printf '\xd8\xb3\xd8\xa7\xd9\x84\xd8\xa7\xd9\x85\xd8\xb4')$(printf "\\x${unit:0:2}\\x${unit:2:2}" | iconv -f UTF-16BE -t UTF-8)
click SpeedButton46
expect_opened "the Bing logo" "http://$host_bing/search?q=$text"
click SpeedButton97
expect_opened "the British flag" "https://$host_translate/#auto/en/$text"

close_window "under Wine"

# The calls themselves, as Wine's trace shows them: one ShellExecuteW per address, in the order
# of the clicks, with no window, the verb "OPEN", the address, empty parameters and folder, and
# SW_SHOWNORMAL. Wine writes a wide string with its non-ASCII units as \xxxx.
wine_string() {
    python3 -c 'import sys
s = sys.argv[1]
print("".join(c if 32 <= ord(c) < 127 and c not in "\\\"" else
              "\\" + c if c in "\\\"" else "\\%04x" % ord(c) for c in s))' "$1"
}
expected_calls=()
for address in "http://$host_bing/search?q=$text" "https://$host_translate/#auto/en/$text" \
    "$site_address/index.php?clavier=kalimora"; do
    expected_calls+=("hwnd=0000000000000000 verb=L\"OPEN\" file=L\"$(wine_string "$address")\" parm=L\"\" dir=L\"\" show=0x00000001")
done
mapfile -t made_calls < <(sed -n 's/.*:SHELL_execute mask=0x[0-9a-f]* \(hwnd=.* show=0x[0-9a-f]*\) .*/\1/p' "$shell_trace")
if [[ ${#made_calls[@]} -eq ${#expected_calls[@]} ]]; then
    for i in "${!expected_calls[@]}"; do
        check "ShellExecuteW call $((i + 1)): ${made_calls[$i]}" \
            "ShellExecuteW call $((i + 1)) was ${made_calls[$i]}, expected ${expected_calls[$i]}" \
            test "${made_calls[$i]}" = "${expected_calls[$i]}"
    done
else
    fail "${#made_calls[@]} ShellExecuteW calls in $shell_trace, expected ${#expected_calls[@]}"
fi

expect_nothing_more_opened

if ((failures > 0)); then
    echo "$failures check(s) failed."
    exit 1
fi
echo "All checks of the session under Wine passed."
