# How every script of the private session says what went wrong and stops: fail for a check
# that did not hold (what, what was expected, what was seen), session_die for the session
# itself failing to start or to record. Inside a case of scripts/lib/cases.sh, which keeps
# the scratch folder of a failed run, fail names the case and says what is kept.
# Sourced by scripts/lib/session.sh's parts and scripts/lib/cases.sh.
#   case_name, case_kept   set by scripts/lib/cases.sh; empty outside a case
# shellcheck shell=bash

[ -z "${failure_sourced:-}" ] || return 0
failure_sourced=yes

session_die() {
    echo "session: $*" >&2
    exit 1
}

fail() { # what expected seen
    echo "FAIL ${case_name:+[$case_name] }$1"
    echo "    expected: $2"
    echo "    seen:     $3"
    if [ -n "${case_name:-}" ]; then
        [ -z "${session_work:-}" ] || echo "    (screenshots and logs kept in $session_work)"
        [ -z "${case_kept:-}" ] || echo "    ($case_kept)"
    fi
    exit 1
}

check_eq() { # what expected seen
    [ "$2" = "$3" ] || fail "$1" "$2" "$3"
}
