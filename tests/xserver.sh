# Sourced by the end-to-end tests and the benchmarks that need a screen: a private X server
# (Xvfb) on a display number of its own choosing, and the settings that put a Qt program on it.
# Needs `poll` (tests/report.sh).

x_server_pid=''

# start_x_server <folder> <width>x<height>x<depth> [Xvfb option...]: starts Xvfb, waits until it
# takes clients and exports DISPLAY. Its log is <folder>/xvfb.log, its pid x_server_pid.
# `x_server_lifetime` (seconds, default 180) bounds it, so that not even a killed run leaves it
# behind. When it does not start, says why on standard error and returns 1.
start_x_server() {
    local folder=$1 screen=$2
    shift 2
    # Xvfb writes the display number to descriptor 3 once it accepts clients.
    timeout -k 5 "${x_server_lifetime:-180}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" \
        3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    x_server_pid=$!
    x_display_known() { [[ -s $folder/display ]]; }
    if ! poll 20 x_display_known; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$folder/display")"
    export DISPLAY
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
