#!/usr/bin/env bash
# Builds Kalimora arabe (installing what is missing first) and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" run "$top/build"
# The program itself says in one line when no display can be reached.
exec "$top/build/src/app/kalimora" "$@"
