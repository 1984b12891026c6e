#!/usr/bin/env bash
# A person's session with the Windows program under Wine, as run_e2e.sh does with the Linux one:
# a private X server with a small window manager, real key presses and clicks (xdotool), the
# text read back through the X clipboard (which Wine shares with its own), and the addresses
# that ShellExecuteW hands to Wine recorded by the stand-in `xdg-open` that Wine's browser
# launcher finds first on the PATH.
#
# Usage: run_wine_e2e.sh <kalimora.exe> <e2e_layout_points.exe> <artefact dir>
#   The program is run from its folder with the DLLs and plugins a user gets: a Linux path (a
#   deployed folder), or a Windows path such as C:\Program Files\Kalimora arabe\kalimora.exe
#   in the Wine prefix where the installer put it.
# Environment: KALIMORA_SITE_NAME, KALIMORA_SITE_ADDRESS, KALIMORA_HOST_BING,
#   KALIMORA_HOST_TRANSLATE (the configured values), KALIMORA_WINE_RUN (cmake/wine-run.sh);
#   KALIMORA_WINE_PREFIX: the prefix (default: one of the session's own, kept between runs);
#   KALIMORA_E2E_SETUP: an installer to run again, silently, while the program is open: it must
#   stop with status 2 and leave the program's folder as it was.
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
# Wine hands the address to the opener in the locale's character set: UTF-8 keeps the Arabic.
export LC_ALL=C.UTF-8
wineserver -k 2>/dev/null

wrappers=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-wine.XXXXXX")
trap 'rm -rf "$wrappers"' EXIT
# Windows console programs end their lines with CR LF.
cat >"$wrappers/layout_points" <<EOF
#!/bin/sh
WINEPATH='$windows_folder' "$wine_run" "$layout_exe" | tr -d '\r'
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
# the prefix, the dictionary and, with KALIMORA_E2E_SETUP, the installer.
e2e_lifetime=420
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

# The words feature: once it has found its dictionary, beside the program, the words typed in
# Latin letters, which are no Arabic words, get the red wave in the text area (838 x 168 at the
# window's top left).
red_marks() {
    timeout 20 import -window "$win" -crop 838x168+0+0 +repage "$tmp/memo.png" 2>/dev/null || return 1
    [[ $(convert "$tmp/memo.png" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' \
        -format '%[fx:maxima.r]' info: 2>/dev/null) == 1 ]]
}
check "the words feature marks the typed words: it found its dictionary in $windows_folder\\hunspell" \
    "no word was marked within 120 s: the words feature found no dictionary in $windows_folder\\hunspell" \
    poll 120 red_marks

save_screenshot screenshot-wine.png

# The installer run again while the program is open: it says so (silently: its status) and
# changes nothing, and the program goes on.
if [[ -n ${KALIMORA_E2E_SETUP:-} ]]; then
    files_state() { (cd "$deployed" && find . -type f -exec sha256sum {} + | sort); }
    before=$(files_state)
    (cd "$(dirname "$KALIMORA_E2E_SETUP")" && "$wine_run" "$(basename "$KALIMORA_E2E_SETUP")" /S)
    status=$?
    check "the installer, run while the program is open, stopped with status 2" \
        "the installer, run while the program is open, ended with status $status, expected 2" \
        test "$status" -eq 2
    check "the program's folder is as it was ($(wc -l <<<"$before") files)" \
        "the installer changed the program's folder while the program was open" \
        test "$before" = "$(files_state)"
    check "the program's window is still there" "the program's window went away" \
        xdotool getwindowname "$win"
fi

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
