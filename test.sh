#!/usr/bin/env bash
# Builds Kalimora arabe with everything its tests need (installing what is missing first)
# and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" test "$top/build"
cd "$top/build"
ctest --output-on-failure --timeout 300 "$@"
