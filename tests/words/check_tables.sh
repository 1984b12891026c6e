#!/usr/bin/env bash
# Makes the word tables again from the raw data sets and compares one of them with the committed
# copy (res/words/README.md says where each source comes from).
# Usage: check_tables.sh <make_frequencies> <committed table> <data folder>
#   The data folder is $KALIMORA_DATA when set, otherwise the one given (../shared/data beside
#   the project). Which table is compared follows from the committed table's name.
# Exit status: 0 passed, 1 failed, 77 skipped because the data or the dictionary is missing.
set -uo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

tool=${1:?usage: check_tables.sh <make_frequencies> <committed table> <data folder>}
table=${2:?} data=${KALIMORA_DATA:-${3:?}}

dictionary=${KALIMORA_DICTIONARY_DIR:-/usr/share/hunspell}
if [[ ! -r $dictionary/ar.aff || ! -r $dictionary/ar.dic ]]; then
    echo "SKIP: no Arabic Hunspell dictionary in $dictionary (Debian package hunspell-ar)"
    exit $Skip
fi

# The sources as the tool reads them, each folder's files in code-unit order.
declare -A files
files[frequencywords]=frequencywords/ar_50k.txt
files[dialects]=dialects/arabic_dialects.txt
files[narabizi]=narabizi/train_NArabizi.conllu
shopt -s nullglob
export LC_ALL=C
files[shami]=$(cd "$data" 2>/dev/null && printf '%s\n' shami/*.txt)
files[saidi]=$(cd "$data" 2>/dev/null && printf '%s\n' saidi/*_DIALOGUE_*.tsv)
for source in frequencywords dialects shami saidi narabizi; do
    if [[ -z ${files[$source]} ]]; then
        echo "SKIP: the raw data is not at hand: no $source in $data (set KALIMORA_DATA to the folder" \
             "of frequencywords/, dialects/, shami/, saidi/ and narabizi/)"
        exit $Skip
    fi
    while IFS= read -r file; do
        if [[ ! -r $data/$file ]]; then
            echo "SKIP: the raw data is not at hand: $data/$file cannot be read"
            exit $Skip
        fi
    done <<<"${files[$source]}"
done

# The committed table names the SHA-256 of each source it was made from.
for source in frequencywords dialects shami saidi narabizi; do
    actual=$(cd "$data" && while IFS= read -r file; do cat "$file"; done <<<"${files[$source]}" | sha256sum | cut -d' ' -f1)
    expected=$(sed -n "s/^# source $source SHA-256 \([0-9a-f]*\)$/\1/p" "$table")
    check "$source is the data the table was made from" \
        "$source in $data has SHA-256 $actual, the table was made from ${expected:-(none named)}" \
        test "$actual" = "$expected"
done
((failures == 0)) || exit 1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-tables.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
if ! "$tool" "$data" "$tmp/ar-frequencies.tsv" "$tmp/ar-pairs.tsv" "$dictionary" 2>"$tmp/tool.log"; then
    cat "$tmp/tool.log"
    fail "make_frequencies failed"
    exit 1
fi
made=$tmp/$(basename "$table")
check "make_frequencies makes the committed $(basename "$table")" \
    "make_frequencies makes another $(basename "$table"): $(diff "$table" "$made" | head -5)" \
    cmp -s "$table" "$made"
((failures == 0))
