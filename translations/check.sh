#!/usr/bin/env bash
# Fails when a catalog is not complete: an entry unfinished or obsolete, or a text marked for
# translation in the sources that has no entry (or an entry whose text is gone). The catalogs are
# copied to a temporary folder and brought up to date there by update.sh, exactly as a developer
# would; any difference from the committed ones means they were not.
# Usage: translations/check.sh <lupdate> <source dir> <catalog.ts...>
# Exit status: 0 complete, 1 not.
set -uo pipefail
lupdate=${1:?usage: check.sh <lupdate> <source dir> <catalog.ts...>}
top=${2:?usage: check.sh <lupdate> <source dir> <catalog.ts...>}
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$top/tests/report.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-translations.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

copies=()
for catalog in "$@"; do
    cp "$catalog" "$tmp/" || exit 1
    copies+=("$tmp/$(basename "$catalog")")
done
if ! bash "$here/update.sh" "$lupdate" "$top" "${copies[@]}" >"$tmp/lupdate.log" 2>&1; then
    cat "$tmp/lupdate.log"
    fail "lupdate failed"
    exit 1
fi

for catalog in "$@"; do
    name=$(basename "$catalog")
    unfinished=$(grep -c 'type="unfinished"' "$catalog")
    stale=$(grep -cE 'type="(obsolete|vanished)"' "$catalog")
    check "$name: every entry translated" "$name: $unfinished unfinished entries" test "$unfinished" -eq 0
    check "$name: no obsolete entry" "$name: $stale obsolete entries" test "$stale" -eq 0
    if changes=$(diff -u "$catalog" "$tmp/$name"); then
        pass "$name: one entry for each text of the sources, and no other"
    else
        fail "$name is out of date with the sources (run: cmake --build build --target update_translations,
      then translate what is unfinished):
$(sed 's/^/      /' <<<"$changes" | head -n 60)"
    fi
done

((failures == 0))
