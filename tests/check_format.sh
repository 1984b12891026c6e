#!/usr/bin/env bash
# Fails when a tracked C++ file drifts from the repository's .clang-format. Only clang-format 14
# is used: other versions lay out the same style differently.
# Usage: tests/check_format.sh <source dir>
set -euo pipefail
top=${1:?usage: check_format.sh <source dir>}
cd "$top"

formatter=$(command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
    echo "SKIP: clang-format-14 is not installed (scripts/setup.sh test installs it)"
    exit 77
fi

# The files git tracks; a tree without git (an unpacked source archive) falls back to every
# source outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . \( -name 'build*' -prune \) -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found under $top" >&2
    exit 1
fi

status=0
"$formatter" --dry-run --Werror --style=file "${files[@]}" || status=1
if [ $status -ne 0 ]; then
    echo "Reformat the files above with: clang-format-14 -i <file>" >&2
fi
echo "${#files[@]} files checked"
exit $status
