#!/usr/bin/env bash
# Runs the same tests again and again on a machine kept busy, to find the ones that fail only
# sometimes: a test that passes here N times out of N does not wait on time.
#
# Usage: scripts/repeat.sh BUILD_DIR RUNS SELECTION...
#   SELECTION is what ctest takes to choose tests, e.g. `-L e2e` or `-R '^e2e_wayland$'`.
# Environment: REPEAT_BUSY  busy loops beside the tests (default: one per processor)
#
# Each round runs every chosen test once, one after another. While the rounds run, REPEAT_BUSY
# processes spin at the same priority as the tests. At the end: per test, how many rounds it
# passed, failed (a timeout or a crash counts as failed) and was skipped in. The output of a
# failed test is kept in BUILD_DIR/repeat/, one file per failure. Exit status 0 when no test
# failed.
set -uo pipefail

usage="usage: scripts/repeat.sh BUILD_DIR RUNS SELECTION... (e.g. -L e2e)"
build=${1:?$usage}
runs=${2:?$usage}
shift 2
(($# > 0)) || { echo "$usage" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "repeat.sh: RUNS must be a positive number" >&2; exit 2; }
[[ -f $build/CTestTestfile.cmake ]] || { echo "repeat.sh: no tests in $build; build it first" >&2; exit 2; }
selection=("$@")
busy=${REPEAT_BUSY:-$(nproc)}

mapfile -t tests < <(ctest --test-dir "$build" -N "${selection[@]}" | sed -n 's/^ *Test *#[0-9]*: *//p')
((${#tests[@]} > 0)) || { echo "repeat.sh: no test matches ${selection[*]}" >&2; exit 2; }

kept=$build/repeat
mkdir -p "$kept"
round_log=$(mktemp)
busy_pids=()
stop_busy() {
    local pid
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null; done
    busy_pids=()
    rm -f "$round_log"
}
trap stop_busy EXIT
trap 'exit 1' INT TERM HUP
for ((i = 0; i < busy; i++)); do
    yes >/dev/null &
    busy_pids+=($!)
done

declare -A passed failed skipped
for name in "${tests[@]}"; do passed[$name]=0 failed[$name]=0 skipped[$name]=0; done

echo "${#tests[@]} test(s), $runs round(s), $busy busy loop(s) beside them; started $(date '+%F %T')"
started=$SECONDS
for ((round = 1; round <= runs; round++)); do
    ctest --test-dir "$build" --output-on-failure "${selection[@]}" >"$round_log" 2>&1
    # One result line per test: "  3/8 Test  #25: e2e_program ......   Passed   41.20 sec".
    outcome=()
    for name in "${tests[@]}"; do
        line=$(grep -E "Test +#[0-9]+: $name \.* *" "$round_log" | tail -n1)
        case $line in
        *" Passed "*) passed[$name]=$((passed[$name] + 1)); outcome+=("$name:ok") ;;
        *"***Skipped"*) skipped[$name]=$((skipped[$name] + 1)); outcome+=("$name:skipped") ;;
        *)
            failed[$name]=$((failed[$name] + 1))
            outcome+=("$name:FAILED")
            # That test's output, as ctest printed it after its result line.
            awk -v name="$name" '
                $0 ~ "Test +#[0-9]+: " name " " { keep = 1; print; next }
                keep && /^ *[0-9]+\/[0-9]+ Test +#/ { keep = 0 }
                keep && /^[0-9]+% tests passed/ { keep = 0 }
                keep' "$round_log" >"$kept/$name.round$round.log"
            ;;
        esac
    done
    echo "round $round/$runs ($((SECONDS - started)) s): ${outcome[*]}"
done

stop_busy
echo
printf '%-24s %7s %7s %8s\n' test passed failed skipped
any_failed=0
for name in "${tests[@]}"; do
    printf '%-24s %7s %7s %8s\n' "$name" "${passed[$name]}/$runs" "${failed[$name]}" "${skipped[$name]}"
    ((failed[$name] == 0)) || any_failed=1
done
echo "$((SECONDS - started)) s in all; output of each failure in $kept/"
exit $any_failed
