# Running a script's end-to-end cases in the private session: each case a function
# case_<name>, run in a subshell of its own so that a failure ends it and what it started,
# all of them under one watchdog that ends a hung run. A failure is told by
# scripts/lib/failure.sh's fail, which names the case and what is kept.
# Sourced by tests/e2e/run.sh, wayland.sh, package.sh and atspi.sh; sources
# scripts/lib/session.sh.
#   case_name      the case running, named in every failure
#   case_kept      besides the session's scratch folder, what a failure says is kept
#   case_cleanup   what each case's subshell runs as it ends, however it ends: ends the game
#                  unless the script defines its own after sourcing this
#   E2E_TRACE=1    traces every command of a case, with the time
# shellcheck shell=bash

[ -z "${cases_sourced:-}" ] || return 0
cases_sourced=yes
here_cases="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here_cases/session.sh"

case_name=""
case_kept=""

case_cleanup() {
    session_stop_game
}

cases_label=""
cases_case_pid=""
cases_watchdog_pid=""

cases_finish() {
    end_process "$cases_case_pid"
    end_process "$cases_watchdog_pid"
    session_stop
}

# Starts the session and runs the cases in turn, each under case_cleanup; says PASS or FAIL
# with its time for each, then one line for all, each beginning with the label. Every wait
# of a case is bounded, and so is the whole run: after the seconds given the run is
# stopped, and cleans up after itself. Fails when a case failed, and leaves the session's
# scratch folder with its screenshots, recordings and logs to the script's exit, which
# ends what still runs; else stops the session and removes the folder.
cases_run() { # label seconds case...
    cases_label="$1"
    local label="$1" seconds="$2"
    shift 2
    trap cases_finish EXIT
    trap 'echo "$cases_label: stopped"; exit 130' INT TERM
    session_start
    echo "$label: display $DISPLAY, sound server $session_server ($session_server_from) at $PULSE_SERVER, scratch $session_work"
    (
        trap 'kill "$nap" 2>/dev/null; exit 0' TERM
        sleep "$seconds" &
        nap=$!
        wait "$nap" && echo "$label: no end after $seconds s" && kill -TERM $$
    ) &
    cases_watchdog_pid=$!

    local name failed=0 started case_started status took
    started="$(now_ms)"
    for name in "$@"; do
        case_started="$(now_ms)"
        case_name="$name"
        # In the background, so that a signal reaches this shell at once.
        (
            [ -n "${E2E_TRACE:-}" ] && { PS4='+ $(date +%T.%N | cut -c1-12) '; set -x; }
            trap case_cleanup EXIT
            trap 'exit 143' TERM
            "case_$name"
        ) &
        cases_case_pid=$!
        status=0
        wait "$cases_case_pid" || status=$?
        cases_case_pid=""
        # A case may have restarted the sound server.
        session_adopt
        took="$(cases_seconds_since "$case_started")"
        if [ $status -eq 0 ]; then
            echo "PASS [$name] ($took s)"
        else
            echo "FAIL [$name] ($took s)"
            failed=$((failed + 1))
        fi
    done
    took="$(cases_seconds_since "$started")"
    if [ $failed -ne 0 ]; then
        echo "$label: $failed case(s) failed in $took s; screenshots, recordings and logs in $session_work"
        return 1
    fi
    echo "$label: all cases passed in $took s"
    cases_finish
    trap - EXIT
    rm -rf "$session_work"
}

cases_seconds_since() { # ms
    awk -v ms=$(($(now_ms) - $1)) 'BEGIN { printf "%.1f", ms / 1000 }'
}
