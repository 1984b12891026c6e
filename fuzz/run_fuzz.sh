#!/usr/bin/env bash
# Runs one libFuzzer target the way CTest does:
#
#   run_fuzz.sh <fuzzer-binary> <seed-corpus-dir> <regressions-dir> <seconds>
#
# First every seed and every kept finding is replayed, so a fault found once stays a failing test
# until it is fixed. Then the target fuzzes for <seconds> (KALIMORA_FUZZ_SECONDS, when set, wins)
# on a corpus in the build tree that starts from the seeds. A new finding is written into
# <regressions-dir>, in the source tree, to be committed and replayed from then on.
# Exits non-zero when a replay fails or the fuzzer finds anything.

set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: $0 <fuzzer-binary> <seed-corpus-dir> <regressions-dir> <seconds>" >&2
    exit 2
fi

binary=$1
seeds=$2
regressions=$3
seconds=${KALIMORA_FUZZ_SECONDS:-$4}
name=$(basename "$binary")

if ! [[ $seconds =~ ^[0-9]+$ ]] || [[ $seconds -eq 0 ]]; then
    echo "$name: the fuzzing time must be a whole number of seconds above 0, not '$seconds'" >&2
    exit 2
fi
[[ -x $binary ]] || { echo "$name: no fuzzer at $binary" >&2; exit 2; }
[[ -d $seeds ]] || { echo "$name: no seed corpus at $seeds" >&2; exit 2; }
mkdir -p "$regressions"

work=$(dirname "$binary")/$name.work
corpus=$work/corpus
mkdir -p "$corpus"
replay_log=$work/replay.log
rm -f "$work/summary.txt"
fuzz_log=$work/fuzz.log

# Kept findings carry libFuzzer's prefixes; .gitkeep and other dot files are not inputs.
list_inputs() {
    find "$@" -maxdepth 1 -type f ! -name '.*' -print0 | sort -z
}

# What libFuzzer writes for a finding.
list_findings() {
    find "$regressions" -maxdepth 1 -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) \
        -print0 | sort -z
}

# 1. Replay. Given files rather than directories, libFuzzer runs each once and stops at the first
# that fails; anything it would write for that one goes to the build tree, the input being kept
# already.
mapfile -d '' inputs < <(list_inputs "$seeds" "$regressions")
if [[ ${#inputs[@]} -gt 0 ]]; then
    if ! "$binary" -artifact_prefix="$work/replay-" "${inputs[@]}" >"$replay_log" 2>&1; then
        failed=$(grep -o 'Running: .*' "$replay_log" | tail -n 1 | cut -d' ' -f2- || true)
        tail -n 60 "$replay_log" >&2
        echo "$name: replaying ${failed:-a kept input} fails" >&2
        echo "$name: 0 inputs tried in 0 s, replay failed" | tee "$work/summary.txt"
        exit 1
    fi
fi

# 2. Fuzz. New corpus entries go to the first directory given, the build tree's; the seeds and
# kept findings are read as a starting point only.
mapfile -d '' before < <(list_findings)
started=$SECONDS
status=0
"$binary" \
    -max_total_time="$seconds" \
    -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$regressions/" \
    "$corpus" "$seeds" "$regressions" >"$fuzz_log" 2>&1 || status=$?
mapfile -d '' after < <(list_findings)
findings=$((${#after[@]} - ${#before[@]}))

runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1/p' "$fuzz_log" | tail -n 1)
took=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$fuzz_log" | tail -n 1)
if [[ -z $runs ]]; then
    # Stopped by a finding: no "Done" line, but the final statistics are printed.
    runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$fuzz_log" | tail -n 1)
    took=$((SECONDS - started))
fi
runs=${runs:-?}

if [[ $status -ne 0 || $findings -ne 0 ]]; then
    tail -n 80 "$fuzz_log" >&2
    if [[ $findings -eq 0 ]]; then
        findings=1
    fi
    for file in "${after[@]}"; do
        printf '%s\n' "${before[@]}" | grep -qxF "$file" || echo "$name: finding kept as $file" >&2
    done
    echo "$name: $runs inputs tried in $took s, $findings findings (libFuzzer exit status $status)" |
        tee "$work/summary.txt"
    exit 1
fi
# Kept beside the run, so that the test command can list every target's figures at the end.
echo "$name: $runs inputs tried in $took s, 0 findings" | tee "$work/summary.txt"
