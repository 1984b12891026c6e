#!/usr/bin/env bash
# The program as a screen reader meets it: started in a private X server with the accessibility
# bus of a private D-Bus session (dbus-run-session, at-spi2-core), then read and worked through
# AT-SPI by atspi_check.py (python3-pyatspi): names and roles, the Re3vuzi toggle's state before
# and after a press, a key pressed through AT-SPI writing its letter, the about box, and the
# heart's and the website link's actions, whose addresses the stand-in opener records.
#
# Usage: run_atspi.sh <kalimora> <layout_points> <artefact dir>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.

set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

# A D-Bus session of its own, so that the accessibility bus and its registry are this test's.
if [[ -z ${KALIMORA_ATSPI_SESSION:-} ]]; then
    for entry in dbus-run-session:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core; do
        if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
            echo "SKIP: the screen reader test needs '${entry%%:*}' (Debian package ${entry#*:});" \
                 "./test.sh installs it"
            exit $Skip
        fi
    done
    if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "SKIP: the screen reader test needs Python's pyatspi (Debian package python3-pyatspi);" \
             "./test.sh installs it"
        exit $Skip
    fi
    KALIMORA_ATSPI_SESSION=1 exec timeout -k 5 150 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

program=${1:?usage: run_atspi.sh <kalimora> <layout_points> <artefact dir>}
layout_tool=${2:?usage: run_atspi.sh <kalimora> <layout_points> <artefact dir>}
artefacts=${3:?usage: run_atspi.sh <kalimora> <layout_points> <artefact dir>}
e2e_lifetime=140
. "$here/common.sh"

# Qt otherwise waits for a screen reader to announce itself through the desktop's settings.
launch "${with_accessibility[@]}"
caption="Dovuzir gratuit offert par $site_name"

timeout -k 5 90 /usr/bin/python3 "$here/atspi_check.py" "$caption"
status=$?
case $status in
0) ;;
1) failures=$((failures + 1)) ;;
*) fail "the AT-SPI checks ended with status $status (124: out of time)" ;;
esac

expect_opened "the website link of the about box, pressed through AT-SPI" "$site_address/index.php?clavier=arab"
expect_opened "the heart, pressed through AT-SPI" "$site_address/soutenir.php"

close_window "after the AT-SPI checks"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "All checks passed."
