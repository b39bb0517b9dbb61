#!/usr/bin/env bash
# The installed game met through a screen reader's interface (AT-SPI): tests/e2e/atspi_play.py
# plays it in the private session of scripts/lib/session.sh and on the private buses of
# tests/atspi_buses.sh, and prints the tree of every window it checks. Afterwards no
# process of the buses is left.
#   tests/e2e/atspi.sh <installed program folder>
# The folder must be a private install: the case writes its SaveData/save.dat. Needs what
# scripts/lib/session.sh and tests/atspi_buses.sh need, and Debian's own Python with its
# AT-SPI client (scripts/packages.sh's accessibility_packages).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/cases.sh
source "$here/../../scripts/lib/cases.sh"
# shellcheck source=tests/atspi_buses.sh
source "$here/../atspi_buses.sh"

if [ $# -ne 1 ] || [ ! -x "$1/tessara" ]; then
    echo "usage: $0 <folder holding the installed tessara>" >&2
    exit 2
fi
prefix="$(cd "$1" && pwd)"

player_pid=""

# The player, the buses and the registry end with the case, however it ends; the game ends
# with the session, which finds it by the id the player notes.
case_cleanup() {
    end_process "$player_pid"
    atspi_stop >/dev/null
    session_stop_game
}

case_screen_reader() {
    atspi_start "$session_work/buses" || fail "the accessibility bus" "started" "see above"
    # The session bus ends when the script does, the accessibility bus and its registry
    # right after. In the background, so that a signal ends the case at once.
    local status=0 python
    python="$(atspi_python)" || fail "a Python with the AT-SPI client" "on PATH" "see above"
    timeout 300 dbus-run-session --config-file="$atspi_session_config" -- \
        "$python" "$here/../atspi_bus_name.py" \
        "$python" "$here/atspi_play.py" "$prefix" "$session_work" \
        2> >(grep -v -e '^dbus-daemon\[' >&2) &
    player_pid=$!
    wait "$player_pid" || status=$?
    player_pid=""
    if atspi_stop; then
        echo "atspi: $atspi_said"
    else
        echo "FAIL [the registry] $atspi_said"
        status=1
    fi
    if ! wait_until 10 atspi_all_ended; then
        echo "FAIL [buses ended] processes of the run's buses still running: $(atspi_processes)"
        status=1
    fi
    [ $status -eq 0 ] || fail "the game through AT-SPI" "every check passed" \
        "the game's output: $(tail -n 5 "$session_work/atspi-game.log" 2>/dev/null)"
}

cases_run atspi 360 screen_reader
