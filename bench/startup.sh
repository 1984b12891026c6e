#!/usr/bin/env bash
# Start-up time and memory of the program beside a bare Qt window of the same kind.
#
#   bench/startup.sh BUILD_DIR [RUNS]
#
# Starts one Xvfb (no window manager), then runs the program and bench's baseline in turn, RUNS
# times each (10 by default) after one unrecorded warm-up of each. Every run is timed by mapwatch
# from the program's exec to the X server's MapNotify of its window, and its resident memory
# (VmRSS) is read one second after the map. Prints medians and ranges, and the ratios.
set -euo pipefail

build=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}
runs=${2:-10}
program=$build/src/app/kalimora
baseline=$build/bench/kalimora_baseline
watch=$build/bench/mapwatch
for f in "$program" "$baseline" "$watch"; do
    [ -x "$f" ] || { echo "startup.sh: $f is missing; build it first" >&2; exit 1; }
done

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$top/tests/report.sh"
. "$top/tests/xserver.sh"

work=$(mktemp -d)
cleanup() {
    stop_x_server
    rm -rf "$work"
}
trap cleanup EXIT

x_server_lifetime=3600
start_x_server "$work" 1280x1024x24 || exit 1
qt_on_x_server "$work/runtime"

measure() { # name command...
    local name=$1
    shift
    local line
    line=$("$watch" -- "$@") || { echo "startup.sh: $name did not map a window" >&2; exit 1; }
    local ms=${line#map_ms=}
    ms=${ms%% *}
    local cpu=${line#*cpu_ms=}
    cpu=${cpu%% *}
    local kib=${line##*rss_kib=}
    echo "$name $ms $kib $cpu" >>"$work/results"
}

: >"$work/results"
measure warmup "$program" && measure warmup "$baseline"
: >"$work/results"
for i in $(seq "$runs"); do
    measure kalimora "$program"
    measure baseline "$baseline"
done

awk -v runs="$runs" '
function median(a, n,    i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ n[$1]++; ms[$1, n[$1]] = $2; kib[$1, n[$1]] = $3; cpu[$1, n[$1]] = $4 }
END {
    for (p in n) {
        delete t; delete m; delete c
        for (i = 1; i <= n[p]; i++) { t[i] = ms[p, i]; m[i] = kib[p, i] / 1024; c[i] = cpu[p, i] }
        medMs[p] = median(t, n[p]); lo[p] = t[1]; hi[p] = t[n[p]]
        medCpu[p] = median(c, n[p]); clo[p] = c[1]; chi[p] = c[n[p]]
        medMb[p] = median(m, n[p]); mlo[p] = m[1]; mhi[p] = m[n[p]]
    }
    printf "%d interleaved runs each, Xvfb; map: exec to MapNotify; CPU: processor time used by then;\n", runs
    printf "RSS: VmRSS 1 s after the map. Medians, then ranges.\n\n"
    printf "%-9s %8s %16s %8s %16s %8s %12s\n", "program", "map ms", "range", "CPU ms", "range", "RSS MiB", "range"
    for (k = 1; k <= 2; k++) {
        p = k == 1 ? "kalimora" : "baseline"
        printf "%-9s %8.1f %7.1f..%-7.1f %8.1f %7.1f..%-7.1f %8.1f %5.1f..%-5.1f\n", p, medMs[p], lo[p], hi[p], medCpu[p], clo[p], chi[p], medMb[p], mlo[p], mhi[p]
    }
    printf "\ntime to map: %.2fx the baseline (goal <= 1.10x)\n", medMs["kalimora"] / medMs["baseline"]
    printf "CPU time to map: %.2fx the baseline\n", medCpu["kalimora"] / medCpu["baseline"]
    printf "memory: baseline %+.1f MiB (the dictionary and the word counts, read after the first paint, are some 17 MiB of it: see bench_advice)\n", medMb["kalimora"] - medMb["baseline"]
}' "$work/results"
