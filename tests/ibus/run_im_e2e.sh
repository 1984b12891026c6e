#!/usr/bin/env bash
# An input method end to end, in Xvfb: a real framework daemon with our engine, a real
# application (a GTK3 entry, or a Qt QLineEdit), keys typed by xdotool, the field read back.
# `salam kitab`, then Down and Enter pick the first proposal of the second word.
# Usage: run_im_e2e.sh ibus|fcitx5 gtk|qt <build dir> <word counts> [QLineEdit program]
# With KALIMORA_IM_SCREENSHOT=<file.png>, the framework's panel runs too, and the screen is saved
# there while the list for kitab shows (ImageMagick's import).
set -uo pipefail
framework=$1 client=$2 build=$3 frequencies=$4 lineedit=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../report.sh"
. "$here/../xserver.sh"

need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed ($2)"; exit $Skip; }; }
need Xvfb xvfb
need xdotool xdotool
need dbus-run-session dbus
case $framework in
ibus) need ibus-daemon ibus ;;
fcitx5) need fcitx5 fcitx5 ;;
esac
if [[ $client == gtk ]]; then
    /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null \
        || { echo "SKIP: GTK's Python bindings are not installed (python3-gi, gir1.2-gtk-3.0)"; exit $Skip; }
    module=/usr/lib/$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)/gtk-3.0/3.0.0/immodules
    case $framework in
    ibus) [[ -f $module/im-ibus.so ]] || { echo "SKIP: GTK's IBus module is not installed (ibus-gtk3)"; exit $Skip; } ;;
    fcitx5) [[ -f $module/im-fcitx5.so ]] || { echo "SKIP: GTK's fcitx5 module is not installed (fcitx5-frontend-gtk3)"; exit $Skip; } ;;
    esac
fi

tmp=$(mktemp -d)
children=()
cleanup() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null; done
    stop_x_server
    rm -rf "$tmp"
}
trap cleanup EXIT
start_x_server "$tmp" 1024x768x24 || { echo "FAIL: no X server"; exit 1; }

# Nothing of the person's own settings is read or written.
export HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data
export GSETTINGS_BACKEND=memory KALIMORA_FREQUENCIES=$frequencies KALIMORA_IM_TRACE=$tmp/trace
unset WAYLAND_DISPLAY
: >"$tmp/trace"
export framework client build lineedit tmp here KALIMORA_IM_SCREENSHOT=${KALIMORA_IM_SCREENSHOT:-}

# The rest runs on a private D-Bus session, which both frameworks and their toolkit modules use.
dbus-run-session -- bash -c '
set -uo pipefail
. "$here/../report.sh"
children=()
trap "for pid in \"\${children[@]}\"; do kill \$pid 2>/dev/null; done" EXIT
case $framework in
ibus)
    export IBUS_ADDRESS=unix:path=$tmp/ibus-socket GTK_IM_MODULE=ibus QT_IM_MODULE=ibus
    export IBUS_COMPONENT_PATH=$build/ibus-component
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable --cache=none \
        --address="$IBUS_ADDRESS" >"$tmp/daemon.log" 2>&1 &
    children+=($!)
    poll 30 test -S "$tmp/ibus-socket" || { echo "FAIL: ibus-daemon did not start"; exit 1; }
    # The panel, started here rather than by the daemon, which would look for it on the
    # desktop session it is not in.
    if [[ -n ${KALIMORA_IM_SCREENSHOT:-} ]]; then
        # The panel knows only the engines of its settings, which a private file holds here.
        export GSETTINGS_BACKEND=keyfile
        gsettings set org.freedesktop.ibus.general preload-engines "[\"kalimora\"]"
        gsettings set org.freedesktop.ibus.general engines-order "[\"kalimora\"]"
        /usr/libexec/ibus-ui-gtk3 >"$tmp/panel.log" 2>&1 &
        children+=($!)
    fi
    ;;
fcitx5)
    export GTK_IM_MODULE=fcitx QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
    # The group holds our input method alone, so every field starts with it.
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    printf "%s\n" "[Groups/0]" "Name=Default" "Default Layout=us" "DefaultIM=kalimora" "" \
        "[Groups/0/Items/0]" "Name=kalimora" "Layout=" "" "[GroupOrder]" "0=Default" \
        >"$XDG_CONFIG_HOME/fcitx5/profile"
    addons=$(dirname "$(ls "$build"/src/fcitx5/libkalimora.so)")
    FCITX_ADDON_DIRS=$addons:/usr/lib/$(gcc -dumpmachine)/fcitx5 \
    FCITX_DATA_DIRS=$build/fcitx5-data:/usr/share/fcitx5 \
        fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,kalimora,xcb,classicui >"$tmp/daemon.log" 2>&1 &
    children+=($!)
    ;;
esac

case $client in
gtk) /usr/bin/python3 "$here/entry_gtk.py" "$tmp/field" >"$tmp/client.log" 2>&1 & ;;
qt) QT_QPA_PLATFORM=xcb "$lineedit" "$tmp/field" >"$tmp/client.log" 2>&1 & ;;
esac
children+=($!)
window=""
find_window() { window=$(xdotool search --onlyvisible --name "^kalimora-im-field\$" 2>/dev/null | head -n1); [[ -n $window ]]; }
poll 30 find_window || { echo "FAIL: the $client window did not show"; cat "$tmp/client.log"; exit 1; }
xdotool windowfocus --sync "$window"

if [[ $framework == ibus ]]; then
    # The focused field has an input context now; the engine is set for it.
    engine_set() { ibus engine kalimora >/dev/null 2>&1 && [[ $(ibus engine 2>/dev/null) == kalimora ]]; }
    poll 30 engine_set || { echo "FAIL: could not set the engine kalimora"; cat "$tmp/daemon.log"; exit 1; }
fi

# The toolkit connects to the framework on its own time, and keys typed before that reach the
# field as they are: "s." is typed until the field reads "س.", the field emptied each time.
field_text() { cat "$tmp/field" 2>/dev/null; }
field_empty() { [[ -z $(field_text) ]]; }
field_answered() { [[ $(field_text) == "س." || $(field_text) == "s." ]]; }
connected=""
end=$((SECONDS + 60))
while ((SECONDS < end)); do
    xdotool type --delay 30 "s."
    poll 10 field_answered || { echo "FAIL: the field never read back s. ($(field_text))"; exit 1; }
    [[ $(field_text) == "س." ]] && connected=yes
    xdotool key ctrl+a BackSpace
    poll 10 field_empty || { echo "FAIL: the field could not be emptied ($(field_text))"; exit 1; }
    [[ -n $connected ]] && break
done
[[ -n $connected ]] || { echo "FAIL: the keys never went through the engine"; cat "$tmp/daemon.log" "$tmp/client.log"; exit 1; }
: >"$tmp/trace"

xdotool type --delay 30 "salam kitab"
poll 30 grep -qx "rows كإتاب" "$tmp/trace" || { echo "FAIL: no list for kitab"; cat "$tmp/trace"; exit 1; }
if [[ -n ${KALIMORA_IM_SCREENSHOT:-} ]]; then
    # The panel shows the list in a window of its own; the screen is saved once it is mapped.
    panel_shown() { [[ -n $(xdotool search --onlyvisible --class "ibus-ui-gtk3|fcitx" 2>/dev/null) ]]; }
    poll 30 panel_shown || { echo "the panel window did not show"; cat "$tmp/panel.log" 2>/dev/null; }
    import -window root "$KALIMORA_IM_SCREENSHOT"
fi
xdotool key Down Return
expected_tail=" كتاب"
# The first word is what Space committed: the letters as typed, or the proposal that the advice
# was sure enough of to highlight.
first=$(grep "^commit " "$tmp/trace" | sed -n "1s/^commit //p" | sed "s/ \$//")
expected="$first$expected_tail"
field_is() { [[ $(cat "$tmp/field" 2>/dev/null) == "$expected" ]]; }
if poll 30 field_is; then
    pass "$framework, $client: the field reads \"$expected\""
else
    fail "$framework, $client: the field reads \"$(cat "$tmp/field" 2>/dev/null)\", expected \"$expected\""
    cat "$tmp/trace"
fi
case $first in
سالام|سلام) pass "$framework, $client: the first word is Arabic ($first)" ;;
*) fail "$framework, $client: Space committed \"$first\"" ;;
esac
((failures == 0))
'
