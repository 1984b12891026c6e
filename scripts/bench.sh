#!/usr/bin/env bash
# Builds the program in Release and measures it: the cost of one key, of docline and of the
# look-up addresses at every text length (Google Benchmark, bench/bench_textarea.cpp), then the
# start-up time and memory beside a bare Qt window (bench/startup.sh), then the time from a key
# press to the changed pixels beside a bare text edit (bench/keylatency.sh). Installs what is
# missing.
#
# Usage: scripts/bench.sh [build-dir]          (default: build-bench)
# Environment: BENCH_REPETITIONS (5), BENCH_MIN_TIME (0.2 s), BENCH_FILTER (every benchmark),
#              STARTUP_RUNS (10), LATENCY_KEYS (100)
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build-bench}

"$top/scripts/setup.sh" bench "$build"

echo
echo "== Per-key costs, docline and look-up addresses (median of ${BENCH_REPETITIONS:-5} repetitions)"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} "$build/bench/bench_textarea" \
    --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
    --benchmark_min_time="${BENCH_MIN_TIME:-0.2}" \
    --benchmark_display_aggregates_only=true \
    --benchmark_filter="${BENCH_FILTER:-.}" \
    --benchmark_color=auto

echo
echo "== Spelling marks on against off per key, proposals, dictionary load and memory"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)} "$build/bench/bench_words" \
    --benchmark_color=auto

echo
echo "== Start-up and memory"
"$top/bench/startup.sh" "$build" "${STARTUP_RUNS:-10}"

echo
echo "== Key press to changed pixels, ms"
"$top/bench/keylatency.sh" "$build" "${LATENCY_KEYS:-100}"
