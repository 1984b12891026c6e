# Sourced by the end-to-end tests and the benchmarks that need a screen: a private X server
# (Xvfb) on a display number of its own choosing, and the settings that put a Qt program on it.
# Needs `poll` (tests/report.sh).

x_server_pid=''

# start_x_server <folder> <width>x<height>x<depth> [Xvfb option...]: starts Xvfb, waits until it
# takes clients and exports DISPLAY. Its log is <folder>/xvfb.log, its pid x_server_pid.
# `x_server_lifetime` (seconds, default 180) bounds it, so that not even a killed run leaves it
# behind. A server that does not come up, or that a client cannot reach, is replaced by a new one,
# three times at most; each failure is told on standard error. When none comes up, returns 1.
start_x_server() {
    local folder=$1 screen=$2 attempt
    shift 2
    for attempt in 1 2 3; do
        rm -f "$folder/display"
        # Xvfb writes the display number to descriptor 3 once it accepts clients.
        timeout -k 5 "${x_server_lifetime:-180}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" \
            3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
        x_server_pid=$!
        x_display_known() { [[ -s $folder/display ]] || ! x_server_alive; }
        poll 20 x_display_known
        if [[ -s $folder/display ]]; then
            DISPLAY=":$(head -n1 "$folder/display")"
            export DISPLAY
            # Written once it takes clients, the number still says nothing of a server that died
            # just after, or of a socket of that number that another server took over: a client
            # that connects does.
            x_server_settled() { x_server_answers || ! x_server_alive; }
            poll 10 x_server_settled && x_server_answers && return 0
            echo "Xvfb on display $DISPLAY took no client (attempt $attempt): $(x_server_state "$folder")" >&2
        else
            echo "Xvfb did not start (attempt $attempt): $(x_server_state "$folder")" >&2
        fi
        stop_x_server
    done
    return 1
}

# x_server_alive: the server last started has not ended.
x_server_alive() { [[ -n $x_server_pid ]] && kill -0 "$x_server_pid" 2>/dev/null; }

# x_server_answers: a client can open DISPLAY (always so where xdpyinfo is missing).
x_server_answers() {
    command -v xdpyinfo >/dev/null 2>&1 || return 0
    x_server_alive && timeout 10 xdpyinfo >/dev/null 2>&1
}

# x_server_state <folder>: what is known of the server last started, for a report.
x_server_state() {
    local alive=ended
    x_server_alive && alive=running
    printf 'server %s; log: %s; sockets: %s' "$alive" "$(cat "$1/xvfb.log" 2>/dev/null)" \
        "$(ls /tmp/.X11-unix 2>/dev/null | tr '\n' ' ')"
}

# stop_x_server: ends the server, if one was started, and waits for it.
stop_x_server() {
    [[ -n $x_server_pid ]] || return 0
    kill "$x_server_pid" 2>/dev/null || true
    wait "$x_server_pid" 2>/dev/null || true
    x_server_pid=''
}

# qt_on_x_server <runtime folder>: Qt programs started from here on go to the X server at scale
# 1, whatever the desktop this was started from, with the given private runtime folder.
qt_on_x_server() {
    mkdir -p "$1"
    chmod 700 "$1"
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$1
    unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING \
          QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI QT_SCALE_FACTOR_ROUNDING_POLICY
}
