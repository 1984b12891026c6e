#!/usr/bin/env bash
# The look-up addresses in a real browser: each address the program builds for a set of awkward
# texts (trailing no-break and ideographic spaces, a tab, "& # % +", two lines, Arabic, an emoji
# with joiners) is handed to headless Chromium against local servers on 127.0.0.1, a plain one
# and one with a certificate made here; what reaches the server (or the page, after "#") must
# decode to the text. See browser_check.py.
#
# Usage: run_browser.sh <e2e_lookup_addresses>
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing.

set -uo pipefail

helper=${1:?usage: run_browser.sh <e2e_lookup_addresses>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"

# The Debian launcher script only adds settings for a desktop session; the program itself is
# what a desktop's opener ends up running.
browser=/usr/lib/chromium/chromium
[[ -x $browser ]] || browser=$(command -v chromium || true)
if [[ -z $browser ]]; then
    echo "SKIP: the browser test needs Chromium (Debian package chromium); ./test.sh installs it"
    exit $Skip
fi
for entry in openssl:openssl /usr/bin/python3:python3; do
    if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
        echo "SKIP: the browser test needs '${entry%%:*}' (Debian package ${entry#*:}); ./test.sh installs it"
        exit $Skip
    fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-browser.XXXXXX") || { echo "FAIL: no temporary folder"; exit 1; }
trap 'rm -rf "$tmp"' EXIT

"$helper" >"$tmp/addresses" || { echo "FAIL: the address helper failed"; exit 1; }
# A certificate of the test's own, for 127.0.0.1, valid for a day.
if ! openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 \
        -addext subjectAltName=IP:127.0.0.1 -keyout "$tmp/key.pem" -out "$tmp/cert.pem" >/dev/null 2>&1; then
    echo "FAIL: openssl could not make a certificate"
    exit 1
fi

export HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
timeout -k 5 110 /usr/bin/python3 "$here/browser_check.py" "$tmp/addresses" "$tmp/cert.pem" "$tmp/key.pem" \
    "$browser" "$tmp"
status=$?
case $status in
0) echo "All checks passed." ;;
1) exit 1 ;;
*) echo "FAIL: the browser checks ended with status $status (124: out of time)"; exit 1 ;;
esac
