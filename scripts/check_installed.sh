#!/usr/bin/env bash
# The three Debian packages installed for real (apt-get, as root), then purged again: IBus lists
# "Arabic (Kalimora)" from its default component folder and the engine proposes from
# /usr/libexec; a real fcitx5 in Xvfb, with its default addon folders, loads the addon and a GTK
# entry gets كتاب from kitab Down Enter. Only installed files are used: every KALIMORA_ variable
# and the frameworks' folder overrides are unset.
# It changes the system while it runs; it refuses to start when a kalimora package is installed
# already, so that the purge at the end leaves the machine as it was.
# Usage: scripts/check_installed.sh <folder of kalimora_*.deb, ibus-kalimora_*.deb, fcitx5-kalimora_*.deb>
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$top/tests/report.sh"
. "$top/tests/xserver.sh"

folder=${1:?usage: check_installed.sh <folder of the .deb files>}
[[ $(id -u) -eq 0 ]] || { echo "SKIP: installing packages needs root"; exit $Skip; }
debs=()
for name in kalimora ibus-kalimora fcitx5-kalimora; do
    deb=$(ls "$folder"/${name}_*.deb 2>/dev/null | head -n1)
    [[ -n $deb ]] || { echo "FAIL: no ${name}_*.deb in $folder"; exit 1; }
    debs+=("$(realpath "$deb")")
done
packages=(kalimora ibus-kalimora fcitx5-kalimora)
for p in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        echo "FAIL: $p is installed already; the purge at the end would remove it"
        exit 1
    fi
done

tmp=$(mktemp -d)
# ibus_listed: the engine line of `ibus list-engine` from a daemon in its default cache mode, as
# a desktop runs it, on a private bus and home.
ibus_listed() {
    HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache GSETTINGS_BACKEND=memory \
    IBUS_ADDRESS=unix:path=$tmp/ibus-cached dbus-run-session -- bash -c '
        . "$1/tests/report.sh"
        # A killed daemon leaves its socket behind, where the next one could not listen.
        rm -f "$2/ibus-cached"
        ibus-daemon --panel=disable --emoji-extension=disable --config=disable --address="$IBUS_ADDRESS" \
            >/dev/null 2>&1 &
        daemon=$!
        poll 30 test -S "$2/ibus-cached" && poll 30 ibus list-engine >/dev/null 2>&1
        ibus list-engine 2>/dev/null | sed -n "s/^ *\(kalimora - .*\)/\1/p"
        kill $daemon
        wait $daemon' _ "$top" "$tmp" 2>/dev/null
}
# The person's cache of IBus's engines, written before the install: the daemon must see the new
# component all the same.
[[ -z $(ibus_listed) ]] || { echo "FAIL: IBus lists kalimora before the install"; exit 1; }
cleanup() {
    stop_x_server
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 purge -y -qq "${packages[@]}" >"$tmp/purge.log" 2>&1 \
        || cat "$tmp/purge.log"
    rm -rf "$tmp"
}
trap cleanup EXIT
# Without the recommended packages: the purge then removes all that the install added.
if ! DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
        "${debs[@]}" >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    fail "apt-get install of the packages"
    exit 1
fi
pass "apt-get installed ${packages[*]}"
listed=$(ibus_listed)
check "ibus list-engine, its cache written before the install, lists '$listed'" \
    "ibus list-engine, its cache written before the install, lists '$listed'" \
    test "$listed" = "kalimora - Arabic (Kalimora)"

for v in $(compgen -e); do
    [[ $v == KALIMORA_* ]] && unset "$v"
done
unset IBUS_COMPONENT_PATH IBUS_ADDRESS FCITX_ADDON_DIRS FCITX_DATA_DIRS WAYLAND_DISPLAY DISPLAY
# Nothing of the person's own settings is read or written.
export HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data
export GSETTINGS_BACKEND=memory top

# --- IBus: the daemon reads /usr/share/ibus/component
dbus-run-session -- /usr/bin/python3 - "$top" <<'PY' 2> >(grep --line-buffered -v "^dbus-daemon" >&2)
import os
import subprocess
import sys

top = sys.argv[1]
sys.path.insert(0, os.path.join(top, "tests", "ibus"))
import ibus_client  # noqa: E402

daemon, bus = ibus_client.start_daemon()
failures = []
try:
    listed = subprocess.run(["ibus", "list-engine"], capture_output=True, text=True).stdout
    line = next((l.strip() for l in listed.splitlines() if l.strip().startswith("kalimora ")), "")
    print(("ok:   " if line == "kalimora - Arabic (Kalimora)" else "FAIL: ") + "ibus list-engine: " + repr(line))
    if line != "kalimora - Arabic (Kalimora)":
        failures.append("list-engine")
    failures += ibus_client.rows(bus)
    pids = ibus_client.engine_pids(daemon.pid)
    exe = os.readlink(f"/proc/{pids[0]}/exe") if pids else ""
    print(("ok:   " if exe == "/usr/libexec/ibus-engine-kalimora" else "FAIL: ") + "the engine runs " + repr(exe))
    if exe != "/usr/libexec/ibus-engine-kalimora":
        failures.append("exe")
    # Every file it maps lies outside the source and build trees.
    with open(f"/proc/{pids[0]}/maps") as f:
        ours = sorted({l.split()[-1] for l in f if top in l})
    print(("ok:   " if not ours else "FAIL: ") + "files of the work tree it maps: " + repr(ours))
    if ours:
        failures.append("maps")
finally:
    daemon.terminate()
    daemon.wait()
sys.exit(1 if failures else 0)
PY
(($? == 0)) && pass "IBus: listed, rows typed, engine from /usr/libexec" || fail "IBus on the installed files"

# --- fcitx5: a real daemon in Xvfb with its default addon and data folders
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for path in /usr/lib/$multiarch/fcitx5/libkalimora.so /usr/share/fcitx5/addon/kalimora.conf \
            /usr/share/fcitx5/inputmethod/kalimora.conf; do
    check "fcitx5: $path installed" "fcitx5: no $path" test -f "$path"
done
start_x_server "$tmp" 1024x768x24 || { fail "no X server"; exit 1; }
export DISPLAY
dbus-run-session -- bash -c '
set -uo pipefail
. "$top/tests/report.sh"
children=()
trap "for pid in \"\${children[@]}\"; do kill \$pid 2>/dev/null; done" EXIT
export GTK_IM_MODULE=fcitx QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
printf "%s\n" "[Groups/0]" "Name=Default" "Default Layout=us" "DefaultIM=kalimora" "" \
    "[Groups/0/Items/0]" "Name=kalimora" "Layout=" "" "[GroupOrder]" "0=Default" \
    >"$XDG_CONFIG_HOME/fcitx5/profile"
fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,kalimora,xcb,classicui >"$HOME/fcitx5.log" 2>&1 &
fcitx5_pid=$!
children+=($fcitx5_pid)
# Asked before it owns its name, the bus would start another fcitx5 for the call.
owned() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.fcitx.Fcitx5 2>/dev/null | grep -q true; }
poll 30 owned || { echo "FAIL: fcitx5 did not take its name on the bus"; cat "$HOME/fcitx5.log"; exit 1; }
controller() { gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller \
    --method org.fcitx.Fcitx.Controller1.$1 2>/dev/null; }
listed() { controller AvailableInputMethods | grep -q "(.kalimora., .Arabic (Kalimora)."; }
poll 30 listed && pass "fcitx5 lists the input method kalimora, Arabic (Kalimora)" \
    || { echo "FAIL: fcitx5 does not list kalimora"; cat "$HOME/fcitx5.log"; exit 1; }
/usr/bin/python3 "$top/tests/ibus/entry_gtk.py" "$HOME/field" >"$HOME/client.log" 2>&1 &
children+=($!)
window=""
find_window() { window=$(xdotool search --onlyvisible --name "^kalimora-im-field\$" 2>/dev/null | head -n1); [[ -n $window ]]; }
poll 30 find_window || { echo "FAIL: the entry did not show"; exit 1; }
xdotool windowfocus --sync "$window"
# Keys typed before GTK has connected to fcitx5 reach the entry as they are: s. until it reads س.
field_text() { cat "$HOME/field" 2>/dev/null; }
field_is() { [[ $(field_text) == "$1" ]]; }
answered() { field_is "س." || field_is "s."; }
for attempt in $(seq 20); do
    xdotool type --delay 30 "s."
    poll 10 answered || break
    field_is "س." && break
    xdotool key ctrl+a BackSpace
    poll 10 field_is ""
done
field_is "س." || { echo "FAIL: the keys never went through the engine ($(field_text))"; cat "$HOME/fcitx5.log"; exit 1; }
xdotool key ctrl+a BackSpace
poll 10 field_is ""
# The entry shows the preedit itself: the window of the classic panel maps once the list has rows.
panel_shown() { [[ -n $(xdotool search --onlyvisible --class "fcitx" 2>/dev/null) ]]; }
xdotool type --delay 30 "kitab"
poll 30 panel_shown || { echo "FAIL: no list for kitab"; exit 1; }
xdotool key Down Return
poll 30 field_is "كتاب" && pass "fcitx5: kitab Down Enter gives كتاب in a GTK entry" \
    || { echo "FAIL: the entry reads \"$(field_text)\""; exit 1; }
addon=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/fcitx5/libkalimora.so
grep -q " $addon\$" /proc/$fcitx5_pid/maps && pass "fcitx5 has loaded $addon" \
    || { echo "FAIL: fcitx5 has not loaded $addon"; exit 1; }
'
(($? == 0)) && pass "fcitx5: listed and typing from the installed addon" || fail "fcitx5 on the installed files"

((failures == 0))
