#!/usr/bin/env bash
# The IBus engine headless: a private D-Bus session, ibus-daemon without a panel reading the
# build's component file, and a client through IBus's Python bindings.
# Usage: run_ibus.sh <component folder> <word counts> rows|burst|nodict|daemon-gone
set -euo pipefail
components=$1 frequencies=$2 mode=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in ibus-daemon dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (ibus, dbus)"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("IBus", "1.0")' 2>/dev/null \
    || { echo "SKIP: IBus's Python bindings are not installed (python3-gi, gir1.2-ibus-1.0)"; exit 77; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# Nothing of the person's own IBus settings or caches is read or written.
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache GSETTINGS_BACKEND=memory
# The word pairs lie beside the word counts; the engine notes the lists it shows in the trace.
export IBUS_COMPONENT_PATH=$components KALIMORA_FREQUENCIES=$frequencies
export KALIMORA_PAIRS=$(dirname "$frequencies")/ar-pairs.tsv KALIMORA_IM_TRACE=$home/trace
unset IBUS_ADDRESS DISPLAY WAYLAND_DISPLAY
if [ "$mode" = nodict ]; then
    export KALIMORA_DICTIONARY_DIR=$home/none KALIMORA_FREQUENCIES=$home/none.tsv KALIMORA_PAIRS=$home/none.tsv
fi
exec dbus-run-session -- /usr/bin/python3 "$here/ibus_client.py" "$mode"
