#!/usr/bin/env bash
# Runs a program where Qt's screen-reader bridge is live: on a private X server, under a
# private session bus whose accessibility bus is up, with the bridge always on. Qt sends
# its accessibility events (and so to a test's own handler) only while the bridge is
# active, which it never is on the offscreen platform.
#   tests/accessibility_bus.sh PROGRAM [ARGUMENT...]
# Nothing of a user's session is reached: the home, runtime and cache folders, the
# display and both buses are the run's own, and all of them end with it.
set -euo pipefail

work="$(mktemp -d "${TMPDIR:-/tmp}/tessara-a11y.XXXXXX")"
xvfb=""
# Processes of the run's buses still running, found by the runtime folder they were given.
bus_processes() {
    local pid state
    for pid in $(pgrep -x 'dbus-daemon|at-spi-bus-laun|at-spi2-registr'); do
        state="$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" || continue
        [ "$state" != Z ] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$work/run" \
            && echo "$pid"
    done
    return 0
}
cleanup() {
    local status=$? left
    # The buses go with their session, within 10 s; the X server only after them, as they
    # use it. One still running is a fault of the run.
    for _ in $(seq 100); do
        left="$(bus_processes)"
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

# The bridge joins an accessibility bus that is already there; asking the session bus for
# its address starts one.
# shellcheck disable=SC2016 # expanded by the inner shell, inside the session
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || exit 1
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
' bash "$@" 2> >(grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon is running' >&2)
