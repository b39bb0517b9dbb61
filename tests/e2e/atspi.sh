#!/usr/bin/env bash
# The installed game met through a screen reader's interface (AT-SPI): tests/e2e/atspi_play.py
# plays it on the private session of scripts/lib/session.sh and the private buses of atspi_buses.sh,
# and prints the tree of every window it checks. Afterwards no process of the buses is left.
#   tests/e2e/atspi.sh <installed program folder>
# The folder must be a private install: the case writes its SaveData/save.dat.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
# shellcheck source=tests/atspi_buses.sh
source "$here/../atspi_buses.sh"

if [ $# -ne 1 ] || [ ! -x "$1/tessara" ]; then
    echo "usage: $0 <folder holding the installed tessara>" >&2
    exit 2
fi
prefix="$(cd "$1" && pwd)"

trap 'atspi_stop; desk_stop' EXIT
desk_start
atspi_start "$desk_work/buses" || exit 1
# Debian's own Python, which has the AT-SPI client; the session bus ends when the script
# does, the accessibility bus and its registry right after.
timeout 300 dbus-run-session --config-file="$atspi_session_config" -- \
    /usr/bin/python3 "$here/../atspi_bus_name.py" \
    /usr/bin/python3 "$here/atspi_play.py" "$prefix" "$desk_work" \
    2> >(grep -v -e '^dbus-daemon\[' >&2)
status=$?
if atspi_stop; then
    echo "atspi: $atspi_said"
else
    echo "FAIL [the registry] $atspi_said"
    status=1
fi

no_bus_process() { [ -z "$(atspi_processes)" ]; }
if ! desk_poll 10 no_bus_process; then
    echo "FAIL [buses ended] processes of the run's buses still running: $(atspi_processes)"
    status=1
fi
if [ $status -ne 0 ]; then
    echo "atspi: failed; the game's output: $(tail -n 5 "$desk_work/atspi-game.log" 2>/dev/null)"
    exit 1
fi
desk_stop
trap - EXIT
rm -rf "$desk_work"
