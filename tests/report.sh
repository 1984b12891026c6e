# Sourced by the shell tests: one line per check, "ok:" or "FAIL:", and a count of failures that
# decides the exit status. Exit status 77 means skipped (CTest's SKIP_RETURN_CODE).
readonly Skip=77

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
# check <passed> <failed> <test...>: runs the test and reports the one message or the other.
check() {
    local passed=$1 failed=$2
    shift 2
    if "$@"; then pass "$passed"; else fail "$failed"; fi
}
