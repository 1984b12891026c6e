# Shared by the end-to-end scripts, sourced after they have set `program`, `layout_tool`,
# `artefacts` and `here`: the private X server with its window manager, the stand-in opener,
# and the helpers that drive one window of the program and read its text back.
# `e2e_lifetime` (seconds, default 180) bounds the X server and the window manager, so that not
# even a killed run leaves them behind; `e2e_wm_config` names the window manager's settings in
# this folder (default openbox-rc.xml).

e2e_lifetime=${e2e_lifetime:-180}


site_name=${KALIMORA_SITE_NAME:?}
site_address=${KALIMORA_SITE_ADDRESS:?}
host_bing=${KALIMORA_HOST_BING:?}
host_translate=${KALIMORA_HOST_TRANSLATE:?}

# Tool and the Debian package that brings it.
required_tools=(Xvfb:xvfb openbox:openbox xdotool:xdotool xclip:xclip xwininfo:x11-utils
                xprop:x11-utils import:imagemagick iconv:libc-bin timeout:coreutils pgrep:procps)
for entry in "${required_tools[@]}"; do
    if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
        echo "SKIP: the end-to-end test needs '${entry%%:*}' (Debian package ${entry#*:});" \
             "./test.sh installs it"
        exit $Skip
    fi
done

die() { echo "FAIL: $*"; echo "The run stopped here."; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-e2e.XXXXXX") || die "no temporary folder"
mkdir -p "$artefacts" "$tmp/bin" "$tmp/home"

. "$here/../xserver.sh"
wm_pid='' app_pids=()
cleanup() {
    local pid log
    # What the program wrote says why a check failed (a warning of the toolkit, a sanitizer's
    # report), before it goes with the temporary folder.
    if ((failures > 0)) || [[ ${status_on_exit:-0} != 0 ]]; then
        for log in "$tmp"/app-*.log; do
            [[ -s $log ]] && { echo "--- the program's output, ${log##*/}:"; tail -n 40 "$log" | sed 's/^/      | /'; }
        done
    fi
    for pid in "${app_pids[@]}" $wm_pid; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${app_pids[@]}" $wm_pid; do
        wait "$pid" 2>/dev/null
    done
    stop_x_server
    rm -rf "$tmp"
}
trap 'status_on_exit=$?; cleanup' EXIT
trap 'exit 1' INT TERM HUP

# Text as its UTF-16 code units in hexadecimal, four digits each, separated by blanks: the form
# in which the program's text is compared, whatever the locale of the shell.
units_of() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n' | sed 's/..../& /g; s/ $//'; }
units_of_stdin() { iconv -f UTF-8 -t UTF-16BE | od -An -v -tx1 | tr -d ' \n' | sed 's/..../& /g; s/ $//'; }
# Lower-case the table's upper-case hex.
lower() { printf '%s' "$1" | tr 'A-F' 'a-f'; }
join_units() { local IFS=' '; lower "$*"; }


# --- Where the controls lie, from the key and look-up tables ----------------------------------
declare -A box_left box_top box_width box_height key_unit
row_letters1=()
while read -r name group left top width height unit; do
    box_left[$name]=$left box_top[$name]=$top box_width[$name]=$width box_height[$name]=$height
    key_unit[$name]=$unit
    [[ $group == letters1 ]] && row_letters1+=("$name")
done < <("$layout_tool")
((${#row_letters1[@]} > 0)) || die "the layout helper printed no keys"

# --- The X server, the window manager and the stand-in opener ---------------------------------
qt_on_x_server "$tmp/runtime"
# The screen holds the window twice over, for the run at scale 2.
x_server_lifetime=$e2e_lifetime
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_ended() { ! kill -0 "$wm_pid" 2>/dev/null; }
wm_settled() { wm_running || wm_ended; }
# The window manager on a server of its own. One that ends before it runs found no server, or a
# server gone since: both start again, three times at most, each failure told.
for attempt in 1 2 3; do
    start_x_server "$tmp" 2048x1536x24 -dpi 96 2>&1 || die "no X server"
    HOME=$tmp/home timeout -k 5 "$e2e_lifetime" openbox --sm-disable \
        --config-file "$here/${e2e_wm_config:-openbox-rc.xml}" >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    poll 20 wm_settled && wm_running && break
    echo "the window manager did not start on $DISPLAY (attempt $attempt): $(cat "$tmp/openbox.log");" \
         "$(x_server_state "$tmp")"
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wm_pid=''
    stop_x_server
    ((attempt < 3)) || die "the window manager did not start"
done
echo "X server on display $DISPLAY"

opened=$tmp/opened.txt
: >"$opened"
cat >"$tmp/bin/xdg-open" <<EOF
#!/bin/sh
# Records the address instead of opening a browser.
if [ \$# -ne 1 ]; then
    printf 'unexpected call with %s arguments: %s\n' "\$#" "\$*" >>'$opened'
else
    printf '%s\n' "\$1" >>'$opened'
fi
EOF
chmod +x "$tmp/bin/xdg-open"

opened_count() { wc -l <"$opened"; }
# No stand-in opener is running. The program hands an address over by starting the opener and
# learning that it started, so once a later input shows that the program has handled a click,
# an opener that the click started is running or has recorded its address.
openers_done() { ! pgrep -f "$tmp/bin/xdg-open" >/dev/null; }
# expect_opened <what> <expected address>: waits for the next recorded address and compares it
# code unit by code unit.
expected_opened=0
expect_opened() {
    local what=$1 expected=$2
    expected_opened=$((expected_opened + 1))
    local n=$expected_opened
    enough_opened() { (($(opened_count) >= n)); }
    if ! poll 10 enough_opened; then
        fail "$what: no address reached the opener"
        expected_opened=$(opened_count)
        return
    fi
    local got
    got=$(sed -n "${n}p" "$opened")
    if [[ $(units_of "$got") == "$(units_of "$expected")" ]]; then
        pass "$what opens $got"
    else
        fail "$what opened '$got', expected '$expected'"
    fi
}

# expect_nothing_more_opened: once every opener has ended, no address beyond those expected has
# reached it. To be called once the program has shown that it handled the last click.
expect_nothing_more_opened() {
    poll 20 openers_done || fail "a stand-in opener still runs: $(pgrep -af "$tmp/bin/xdg-open" | cut -c1-200)"
    local extra=$(($(opened_count) - expected_opened))
    ((extra == 0)) || fail "$extra more addresses than expected reached the opener: $(tail -n "$extra" "$opened")"
}

# --- Driving one window -------------------------------------------------------------------------
app_pid='' win='' win_x=0 win_y=0 win_w=0 win_h=0 scale=1

# The settings that start the program with the AT-SPI bridge on, for the screen-reader tests; under
# the sanitizers with the bridge's own leak at exit suppressed (see atspi-lsan.supp).
with_accessibility=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "LSAN_OPTIONS=suppressions=$here/atspi-lsan.supp")

# launch [VAR=value...]: starts the program as a person's desktop would, the stand-in opener
# first on the PATH (or with `launch_path` as the whole PATH), and waits for its window to be
# shown and given the keyboard focus.
launch() {
    env "$@" PATH="${launch_path:-$tmp/bin:$PATH}" "$program" >"$tmp/app-${#app_pids[@]}.log" 2>&1 &
    app_pid=$!
    app_pids+=("$app_pid")
    find_window() {
        kill -0 "$app_pid" 2>/dev/null || return 0
        win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)
        [[ -n $win ]]
    }
    win=''
    poll 30 find_window || die "no window appeared within 30 s"
    [[ -n $win ]] || die "the program ended before showing a window: $(cat "$tmp/app-$((${#app_pids[@]} - 1)).log")"
    # Once focused, the window manager is done placing it: its place on the screen is final.
    poll 10 has_focus || fail "the new window did not get the keyboard focus"
    read_geometry
}

read_geometry() {
    local info
    info=$(xwininfo -id "$win")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    win_h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# click <control>: a left click at the middle of the control, on the screen.
click() {
    local name=$1
    [[ -n ${box_left[$name]:-} ]] || die "no control named $name in the layout"
    local x=$((win_x + scale * (2 * box_left[$name] + box_width[$name]) / 2))
    local y=$((win_y + scale * (2 * box_top[$name] + box_height[$name]) / 2))
    timeout 10 xdotool mousemove "$x" "$y" click 1 || fail "xdotool could not click $name"
}

has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$win" ]]; }

clipboard_units() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | units_of_stdin; }

# copy_text: clicks "copier" and leaves in `copied_units` the code units that arrive on the X
# clipboard. A marker put there first tells a fresh copy from an old one.
readonly Marker=e2e-marker
copied_units=''
copy_text() {
    copied_units='(nothing was copied)'
    printf '%s' "$Marker" | xclip -selection clipboard -i >/dev/null 2>&1
    local marker_units
    marker_units=$(units_of "$Marker")
    marker_there() { [[ $(clipboard_units) == "$marker_units" ]]; }
    poll 10 marker_there || die "the marker did not reach the clipboard"
    click SpeedButton75
    copied() { [[ $(clipboard_units) != "$marker_units" ]]; }
    poll 10 copied || return
    copied_units=$(clipboard_units)
}

expect_text() {
    local what=$1 expected
    expected=$(join_units "${@:2}")
    copy_text
    if [[ $copied_units == "$expected" ]]; then
        pass "$what: the clipboard holds [$copied_units]"
    else
        fail "$what: the clipboard holds [$copied_units], expected [$expected]"
    fi
}

# expect_first_sight: the new window's caption, read at its first sight (the caption is set
# before the window is shown), and its client area.
expect_first_sight() {
    local caption="Dovuzir gratuit offert par $site_name" got
    got=$(xdotool getwindowname "$win")
    check "caption '$got'" "caption '$got', expected '$caption'" test "$got" = "$caption"
    check "client area 837 x 591" "client area $win_w x $win_h, expected 837 x 591" \
        test "$win_w" -eq 837 -a "$win_h" -eq 591
}

# grab_region <file> <left> <top> <width> <height>: that part of the window (in the window's own
# pixels at scale 1; `scale` is the screen's, 1 unless the script sets it) as the screen shows it.
grab_region() {
    local file=$1 scale=${scale:-1}
    timeout 20 import -window root \
        -crop "$((scale * $4))x$((scale * $5))+$((win_x + scale * $2))+$((win_y + scale * $3))" +repage "$file"
}

# A red wave under the first word of the first line, at the right: the dictionary is loaded and
# has judged the text.
wave_under_first_word() {
    grab_region "$tmp/wave.png" 720 24 110 18 || return 1
    (($(convert "$tmp/wave.png" txt:- | grep -ci '#FF0000') > 10))
}

# save_screenshot <file name>: the window as it looks now, kept among the artefacts.
save_screenshot() {
    if timeout 20 import -window "$win" "$artefacts/$1" 2>"$tmp/import.log"; then
        pass "screenshot saved as $artefacts/$1"
    else
        fail "no screenshot: $(cat "$tmp/import.log")"
    fi
}

# close_window <what>: Alt+F4 through the window manager; the program must record the maker's
# page once more and end with status 0. A window closed while the dictionary is being read leaves
# the program running until the read is done: seconds, more under the sanitizers on a busy machine.
close_window() {
    local what=$1
    poll 10 has_focus || fail "$what: the window does not have the focus for Alt+F4"
    timeout 10 xdotool key alt+F4 || fail "xdotool could not press Alt+F4"
    ended() { ! kill -0 "$app_pid" 2>/dev/null; }
    if ! poll 120 ended; then
        fail "$what: the program still runs 120 s after Alt+F4"
        expect_opened "$what: closing the window" "$site_address/index.php?clavier=kalimora"
        return
    fi
    wait "$app_pid"
    local status=$?
    check "$what: the program ended with status 0" "$what: the program ended with status $status" \
        test "$status" -eq 0
    # What the program wrote says why (a sanitizer's report, for one).
    [ "$status" -eq 0 ] || sed 's/^/      | /' "$tmp/app-$((${#app_pids[@]} - 1)).log" | tail -n 60
    expect_opened "$what: closing the window" "$site_address/index.php?clavier=kalimora"
}

