#!/usr/bin/env bash
# The program on a French desktop (LANG=fr_FR.UTF-8): the text area's menu, opened with a right
# click on a word, reads in French (Qt's own items from Qt's catalog, and ours) and left to right
# over the right-to-left text, the word's Arabic proposals first. Its items are read through AT-SPI (atspi_menu.py) on a private D-Bus session
# as run_atspi.sh sets it up, and the screen is photographed with the menu open
# (screenshot-french-menu.png in the artefact folder).
#
# Usage: run_french_menu.sh <kalimora> <layout_points> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.

set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

if [[ -z ${KALIMORA_ATSPI_SESSION:-} ]]; then
    for entry in dbus-run-session:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core; do
        if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
            echo "SKIP: the French menu test needs '${entry%%:*}' (Debian package ${entry#*:});" \
                 "./test.sh installs it"
            exit $Skip
        fi
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "SKIP: the French menu test needs Python's pyatspi (Debian package python3-pyatspi);" \
             "./test.sh installs it"
        exit $Skip
    fi
    KALIMORA_ATSPI_SESSION=1 exec timeout -k 5 150 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

program=${1:?usage: run_french_menu.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_french_menu.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_french_menu.sh <kalimora> <layout_points> <artefact dir>}
e2e_lifetime=420
. "$here/common.sh"

if [[ ! -f /usr/share/qt6/translations/qtbase_fr.qm ]]; then
    echo "SKIP: Qt's French texts are not installed (Debian package qt6-translations-l10n);" \
         "./test.sh installs it"
    exit $Skip
fi

shot=$artefacts/screenshot-french-menu.png
rm -f "$shot"
# The checker listens before the program starts (see atspi_menu.py), then is handed the point to
# click once the window is up.
handoff=$tmp/menu-handoff
mkdir -p "$handoff"
timeout 300 /usr/bin/python3 "$here/atspi_menu.py" "$handoff" "$shot" &
checker=$!
app_pids+=("$checker") # ended with the rest, should the run stop early
listening() { [[ -e $handoff/listening ]] || ! kill -0 "$checker" 2>/dev/null; }
poll 30 listening || die "the AT-SPI checker did not start listening"

# A French desktop, whatever the one running the tests speaks; Qt otherwise waits for a screen
# reader to announce itself through the desktop's settings.
launch LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8 "${with_accessibility[@]}"
timeout 20 xdotool type --delay 40 "salam " || fail "xdotool could not type"

# The right click lands on the word typed, which the filter makes one the dictionary does not know
# (سالام): the text runs right to left, so it ends at the right edge of the first line.
read_geometry
# Only a loaded dictionary has proposals for the menu: it is loaded once the word has its wave
# (the space after it closes the list that would hide the wave). Without a dictionary the menu
# says so instead, which the checker accepts as well.
dictionary_wait=${KALIMORA_E2E_DICTIONARY_WAIT:-60}
poll "$dictionary_wait" wave_under_first_word ||
    echo "      no wave under the word within $dictionary_wait s: no dictionary?"
echo "$((win_x + 838 - 30)) $((win_y + 18))" >"$handoff/click.new" && mv "$handoff/click.new" "$handoff/click"
wait "$checker"
status=$?
case $status in
0) ;;
1) failures=$((failures + 1)) ;;
*) fail "the AT-SPI checks of the menu ended with status $status (124: out of time)" ;;
esac
# A menu left open would take Alt+F4 for itself.
((status == 0)) || timeout 10 xdotool key Escape
check "the screenshot with the menu open is $shot" "no screenshot of the menu" test -s "$shot"

close_window "after the French menu"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All checks passed."
