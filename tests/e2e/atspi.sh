#!/usr/bin/env bash
# The installed game met through a screen reader's interface (AT-SPI): tests/e2e/atspi_play.py
# plays it under a private session bus, on the private desktop of desktop.sh, and prints
# the tree of every window it checks. Afterwards no process of the run's buses is left.
#   tests/e2e/atspi.sh <installed program folder>
# The folder must be a private install: the case writes its SaveData/save.dat.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/desktop.sh
source "$here/desktop.sh"

if [ $# -ne 1 ] || [ ! -x "$1/tessara" ]; then
    echo "usage: $0 <folder holding the installed tessara>" >&2
    exit 2
fi
prefix="$(cd "$1" && pwd)"

trap desk_stop EXIT
desk_start
# Debian's own Python, which has the AT-SPI client; the session bus and everything it
# starts (the accessibility bus, its registry) end when the script does.
timeout 300 dbus-run-session -- /usr/bin/python3 "$here/atspi_play.py" "$prefix" "$desk_work" \
    2> >(grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon is running' >&2)
status=$?

# Processes of the run's buses, found by the private runtime folder they were given.
bus_processes() {
    local pid
    for pid in $(pgrep -x 'dbus-daemon|at-spi-bus-laun|at-spi2-registr'); do
        desk_gone "$pid" && continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$desk_work/run" \
            && echo "$pid"
    done
}
no_bus_process() { [ -z "$(bus_processes)" ]; }
if ! desk_poll 10 no_bus_process; then
    echo "FAIL [buses ended] processes of the run's buses still running: $(bus_processes)"
    status=1
fi
if [ $status -ne 0 ]; then
    echo "atspi: failed; the game's output: $(tail -n 5 "$desk_work/atspi-game.log" 2>/dev/null)"
    exit 1
fi
desk_stop
trap - EXIT
rm -rf "$desk_work"
