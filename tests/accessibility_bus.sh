#!/usr/bin/env bash
# Runs a program where Qt's screen-reader bridge is live: on a private X server, with a
# private accessibility bus and session bus (tests/atspi_buses.sh), with the bridge always
# on. Qt sends its accessibility events (and so to a test's own handler) only while the
# bridge is active, which it never is on the offscreen platform.
#   tests/accessibility_bus.sh PROGRAM [ARGUMENT...]
# Nothing of a user's session is reached: the home, runtime and cache folders, the
# display and both buses are the run's own, and all of them end with it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/atspi_buses.sh
source "$here/atspi_buses.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/tessara-a11y.XXXXXX")"
xvfb=""
cleanup() {
    local status=$? left
    if atspi_stop; then
        echo "accessibility_bus: $atspi_said"
    else
        echo "accessibility_bus: $atspi_said" >&2
        status=1
    fi
    # The buses and the registry go within 10 s of being ended; the X server only after
    # them, as the registry uses it. One still running is a fault of the run.
    for _ in $(seq 100); do
        left="$(atspi_processes)"
        [ -n "$left" ] || break
        sleep 0.1
    done
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
    if [ -n "$left" ]; then
        echo "accessibility_bus: processes of the run's buses still running: $left" >&2
        exit 1
    fi
    exit "$status"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_CONFIG_HOME="$work/home/.config"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
# Under the address sanitizer: libxkbcommon-x11, which Qt's X11 platform loads, hands
# strndup a buffer without its terminating zero, which the strict string check reports;
# every other check stays on.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
    grep -q '[0-9]' "$work/display" && break
    sleep 0.1
done
grep -q '[0-9]' "$work/display" || { echo "Xvfb gave no display: $(cat "$work/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(tr -dc '0-9' <"$work/display")"
export DISPLAY

atspi_start "$work/buses"
# The program finds the accessibility bus through the session bus, as Qt's bridge must.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session --config-file="$atspi_session_config" -- \
    /usr/bin/python3 "$here/atspi_bus_name.py" env -u AT_SPI_BUS_ADDRESS "$@" \
    2> >(grep -v -e '^dbus-daemon\[' >&2)
