#!/usr/bin/env bash
# Makes the table of word counts again from the raw FrequencyWords list and compares it with the
# committed one (res/words/README.md says where the list comes from).
# Usage: check_frequencies.sh <make_frequencies> <committed table> <mirror>
#   The raw list is $KALIMORA_FREQUENCY_SOURCE when set, otherwise the file read from <mirror>, a
#   bare git copy of the FrequencyWords project, at the commit below.
# Exit status: 0 passed, 1 failed, 77 skipped because the raw list or the dictionary is missing.
set -uo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

tool=${1:?usage: check_frequencies.sh <make_frequencies> <committed table> <mirror>}
table=${2:?} mirror=${3:?}
commit=525f9b560de45753a5ea01069454e72e9aa541c6
path=content/2018/ar/ar_50k.txt
sha256=bbe98b4b92902b392bdefa2e555a108fdb42a5dd79d261674be5ab666229e19f

dictionary=${KALIMORA_DICTIONARY_DIR:-/usr/share/hunspell}
if [[ ! -r $dictionary/ar.aff || ! -r $dictionary/ar.dic ]]; then
    echo "SKIP: no Arabic Hunspell dictionary in $dictionary (Debian package hunspell-ar)"
    exit $Skip
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-frequencies.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
raw=$tmp/ar_50k.txt
if [[ -n ${KALIMORA_FREQUENCY_SOURCE:-} ]]; then
    if [[ ! -r $KALIMORA_FREQUENCY_SOURCE ]]; then
        fail "KALIMORA_FREQUENCY_SOURCE names $KALIMORA_FREQUENCY_SOURCE, which cannot be read"
        exit 1
    fi
    cp "$KALIMORA_FREQUENCY_SOURCE" "$raw"
elif ! git -C "$mirror" show "$commit:$path" >"$raw" 2>/dev/null; then
    echo "SKIP: the raw list is not at hand: set KALIMORA_FREQUENCY_SOURCE to FrequencyWords' $path" \
         "(commit $commit), or keep a bare git copy of the project at $mirror"
    exit $Skip
fi

actual=$(sha256sum "$raw" | cut -d' ' -f1)
check "the raw list is the one the table was made from" \
    "the raw list's SHA-256 is $actual, not $sha256" test "$actual" = "$sha256"
((failures == 0)) || exit 1

if ! "$tool" "$raw" "$dictionary" >"$tmp/made.tsv" 2>"$tmp/tool.log"; then
    cat "$tmp/tool.log"
    fail "make_frequencies failed"
    exit 1
fi
check "make_frequencies makes the committed table" \
    "make_frequencies makes another table: $(diff "$table" "$tmp/made.tsv" | head -5)" \
    cmp -s "$table" "$tmp/made.tsv"
((failures == 0))
