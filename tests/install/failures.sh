# How the install tests tell a failure: said with what was expected and what was seen,
# counted, and the test goes on to its next check, so that one run names every fault;
# failures_end ends the test with status 1 when there was any.
# Sourced by every test in tests/install/.
#   case_name   the case running, named in each failure; empty in a test without cases
# shellcheck shell=bash

failures=0
case_name=""

fail() { # what expected seen
    echo "FAIL ${case_name:+[$case_name] }$1"
    echo "    expected: $2"
    echo "    seen:     $3"
    failures=$((failures + 1))
}

failures_end() {
    [ "$failures" -eq 0 ] || exit 1
}
