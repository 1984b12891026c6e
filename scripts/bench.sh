#!/usr/bin/env bash
# Builds the program in Release and measures it: the cost of one key, of docline and of the
# look-up addresses at every text length (Google Benchmark, bench/bench_textarea.cpp), then the
# start-up time and memory beside a bare Qt window (bench/startup.sh). Installs what is missing.
#
# Usage: scripts/bench.sh [build-dir]          (default: build-bench)
# Environment: BENCH_REPETITIONS (5), BENCH_MIN_TIME (0.2 s), BENCH_FILTER (every benchmark),
#              STARTUP_RUNS (10)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-bench}

# What scripts/setup.sh installs for the tests, plus Google Benchmark and the xcb headers that
# the start-up watcher is built with.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          fonts-noto-ui-core fonts-dejavu-core xvfb x11-utils libbenchmark-dev libxcb1-dev)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Configured anew when the cache predates Google Benchmark, so the bench targets appear.
if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q '^benchmark_DIR:PATH=/' "$build/CMakeCache.txt"; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target kalimora bench_textarea kalimora_baseline mapwatch

echo
echo "== Per-key costs, docline and look-up addresses (median of ${BENCH_REPETITIONS:-5} repetitions)"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} "$build/bench/bench_textarea" \
    --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
    --benchmark_display_aggregates_only=true \
    --benchmark_filter="${BENCH_FILTER:-.}" \
    --benchmark_color=auto

echo
echo "== Start-up and memory"
"$top/bench/startup.sh" "$build" "${STARTUP_RUNS:-10}"
