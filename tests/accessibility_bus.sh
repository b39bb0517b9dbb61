#!/usr/bin/env bash
# Runs a program where Qt's screen-reader bridge is live: on a private X server, with a
# private accessibility bus and session bus (tests/atspi_buses.sh), with the bridge always
# on. Qt sends its accessibility events (and so to a test's own handler) only while the
# bridge is active, which it never is on the offscreen platform.
#   tests/accessibility_bus.sh PROGRAM [ARGUMENT...]
# Nothing of a user's session is reached: the home, runtime and cache folders, the
# display and both buses are the run's own, and all of them end with it.
# Needs what tests/atspi_buses.sh needs, and Xvfb (scripts/lib/display.sh starts it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here/../scripts/lib/session.sh"
# shellcheck source=tests/atspi_buses.sh
source "$here/atspi_buses.sh"

cleanup() {
    local status=$?
    if atspi_stop; then
        echo "accessibility_bus: $atspi_said"
    else
        echo "accessibility_bus: $atspi_said" >&2
        status=1
    fi
    # The buses and the registry go within 10 s of being ended; the X server only after
    # them, as the registry uses it. One still running is a fault of the run.
    if ! wait_until 10 atspi_all_ended; then
        echo "accessibility_bus: processes of the run's buses still running: $(atspi_processes)" >&2
        status=1
    fi
    session_stop
    rm -rf "$session_work"
    exit "$status"
}
trap cleanup EXIT
# The home, runtime, cache and config folders and the display are the run's own; the
# session bus comes from dbus-run-session below, the accessibility bus from atspi_start.
session_start_display a11y
unset AT_SPI_BUS_ADDRESS
# Under the address sanitizer: libxkbcommon-x11, which Qt's X11 platform loads, hands
# strndup a buffer without its terminating zero, which the strict string check reports;
# every other check stays on.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"

atspi_start "$session_work/buses"
python="$(atspi_python)"
# The program finds the accessibility bus through the session bus, as Qt's bridge must.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session --config-file="$atspi_session_config" -- \
    "$python" "$here/atspi_bus_name.py" env -u AT_SPI_BUS_ADDRESS "$@" \
    2> >(grep -v -e '^dbus-daemon\[' >&2)
