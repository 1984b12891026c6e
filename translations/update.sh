#!/usr/bin/env bash
# Brings catalogs up to date with the sources: each text marked for translation under src/ gets
# its entry (unfinished until translated), and entries of texts no longer there are dropped. No
# line numbers are kept, so that a catalog changes only when a text does. The completeness test
# runs this very command on copies and compares.
# Usage: translations/update.sh <lupdate> <source dir> <catalog.ts...>
set -euo pipefail
lupdate=${1:?usage: update.sh <lupdate> <source dir> <catalog.ts...>}
top=${2:?usage: update.sh <lupdate> <source dir> <catalog.ts...>}
shift 2
(($# > 0)) || { echo "update.sh: no catalog named" >&2; exit 2; }
exec "$lupdate" -silent -locations none -no-obsolete -no-ui-lines -source-language en \
    -extensions cpp,h "$top/src" -ts "$@"
