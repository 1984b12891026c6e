# Sourced by the shell tests: one line per check, "ok:" or "FAIL:", and a count of failures that
# decides the exit status; and the wait for something that another process makes happen. Exit status 77 means skipped (CTest's SKIP_RETURN_CODE).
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

# poll <seconds> <command...>: runs the command every tenth of a second until it succeeds or the
# time is up.
poll() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    while ! "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
