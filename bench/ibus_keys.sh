#!/usr/bin/env bash
# Key to preedit and key to proposals of the IBus engine, beside m17n's ar-translit when
# ibus-m17n is installed and ibus-typing-booster (its Arabic dictionary over ar-translit) when
# that is, in one run of one client; and each engine's resident memory.
# Usage: bench/ibus_keys.sh [build dir] [keys per engine]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
count=${2:-2000}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/components"
cp "$build/ibus-component/kalimora.xml" "$home/components/"
engines=(kalimora)
if [[ -f /usr/share/ibus/component/m17n.xml ]]; then
    cp /usr/share/ibus/component/m17n.xml "$home/components/"
    engines+=(m17n:ar:translit)
fi
# The booster reads its dictionary and method from GSettings when its engine starts, in another
# process than ours: the settings go into a key file of the private home, which every process
# of the run reads.
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
export GSETTINGS_BACKEND=keyfile
booster=org.freedesktop.ibus.engine.typing-booster
if [[ -f /usr/share/ibus/component/typing-booster.xml ]] && gsettings list-keys $booster >/dev/null 2>&1; then
    cp /usr/share/ibus/component/typing-booster.xml "$home/components/"
    gsettings set $booster dictionary ar
    gsettings set $booster inputmethod ar-translit
    # Otherwise a digit typed while its list shows picks a row: masa2 would not be typed.
    gsettings set $booster usedigitsasselectkeys false
    engines+=(typing-booster)
fi
export IBUS_COMPONENT_PATH=$home/components KALIMORA_FREQUENCIES=$top/res/words/ar-frequencies.tsv
# The engine notes its worker's answers there: how the client knows that a word got no list.
export KALIMORA_IM_TRACE=$home/trace
unset IBUS_ADDRESS DISPLAY WAYLAND_DISPLAY
dbus-run-session -- /usr/bin/python3 -u "$top/bench/ibus_keys.py" "$count" "${engines[@]}" 2> >(grep --line-buffered -v "^dbus-daemon" >&2)
