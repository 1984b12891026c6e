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

. "$here/wine_session.sh"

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

# The words feature: once it has found its dictionary, beside the program, the words typed in
# Latin letters, which are no Arabic words, get the red wave in the text area (838 x 168 at the
# window's top left). A word is judged once the caret has left it: "espace" appends a blank and
# puts the caret after it. Last of the text's uses, for the blank is no part of the addresses.
click SpeedButton80
red_marks() {
    timeout 20 import -window "$win" -crop 838x168+0+0 +repage "$tmp/memo.png" 2>/dev/null || return 1
    [[ $(convert "$tmp/memo.png" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' \
        -format '%[fx:maxima.r]' info: 2>/dev/null) == 1 ]]
}
check "the words feature marks the typed words: it found its dictionary in $windows_folder\\hunspell" \
    "no word was marked within 120 s: the words feature found no dictionary in $windows_folder\\hunspell" \
    poll 120 red_marks

# The word counts, which the words feature reads with the dictionary, beside the program.
check "the program opened its word counts, $windows_folder\\ar-frequencies.tsv" \
    "the program did not open $windows_folder\\ar-frequencies.tsv (Wine's trace: $shell_trace)" \
    poll 30 opened_beside ar-frequencies.tsv

save_screenshot screenshot-wine.png

close_window "under Wine"

# The calls themselves, as Wine's trace shows them: one ShellExecuteW per address, in the order
# of the clicks, with no window, the verb "OPEN", the address, empty parameters and folder, and
# SW_SHOWNORMAL. Wine writes a wide string with its non-ASCII units as \xxxx.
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
