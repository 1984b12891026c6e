#!/usr/bin/env bash
# Builds Kalimora arabe with everything its tests need (installing what is missing first) and
# runs every test through CTest, twice: in the normal build, then in a build where the
# sanitizers watch every program and the fuzzers run (label `fuzz`). Arguments go to both ctest
# runs, e.g. ./test.sh -L e2e or ./test.sh -LE fuzz.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" test "$top/build"
"$top/scripts/setup.sh" sanitize "$top/build-sanitize"

# Sanitizer reports with function names and lines.
for symbolizer in /usr/lib/llvm-14/bin/llvm-symbolizer /usr/bin/llvm-symbolizer; do
    if [ -x "$symbolizer" ]; then
        export ASAN_SYMBOLIZER_PATH=$symbolizer
        break
    fi
done

status=0
started=$(mktemp)
trap 'rm -f "$started"' EXIT
for build in build build-sanitize; do
    echo "== Tests in $build"
    (cd "$top/$build" && ctest --output-on-failure --timeout 300 "$@") || status=1
done
# What the fuzzers did in this run (absent when the fuzz tests were left out).
for summary in "$top"/build-sanitize/fuzz/*.work/summary.txt; do
    if [ -f "$summary" ] && [ "$summary" -nt "$started" ]; then cat "$summary"; fi
done
exit $status
