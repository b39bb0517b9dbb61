# The buses a screen-reader test runs the game on, private to the run and ended with it: an
# accessibility bus, a dbus-daemon with a configuration of the test's own whose one service
# is the AT-SPI registry, and a session bus that can start no service at all, so nothing
# can start a desktop's own accessibility bus. The registry and the AT-SPI client find the
# accessibility bus by AT_SPI_BUS_ADDRESS, which libatspi reads first; a Qt program finds
# it through the session bus, where tests/atspi_bus_name.py announces it (Qt 6.4's bridge,
# given the variable, joins the bus but never turns itself on).
# The registry is the system's where at-spi2-core is installed; otherwise, or with
# TESSARA_USE_UNPACKED=1, the copy that test.sh unpacked (scripts/unpack_packages.sh) into
# the folder $TESSARA_UNPACKED, which the tests are given.
# Sourced by tests/accessibility_bus.sh and tests/e2e/atspi.sh. Needs dbus-daemon, dbus-send
# and pgrep, and the registry as above (scripts/packages.sh's accessibility_packages and
# unpacked_packages).
# shellcheck shell=bash

atspi_bus_pid=""
atspi_registry=""        # the registry the accessibility bus starts
atspi_session_config=""  # run the programs under: dbus-run-session --config-file=...
atspi_runtime=""

atspi_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The registry's program, where at-spi2-core puts it (/usr/libexec on Debian 12 and 13),
# or a message on standard error and status 1.
atspi_find_registry() {
    local unpacked
    if [ -z "${TESSARA_USE_UNPACKED:-}" ] && atspi_installed at-spi2-core; then
        dpkg-query -L at-spi2-core | awk '/\/at-spi2-registryd$/ && !found { print; found = 1 }'
        return
    fi
    if [ -z "${TESSARA_UNPACKED:-}" ]; then
        echo "atspi: the registry is to come unpacked, but no folder of unpacked packages" \
            "is given (TESSARA_UNPACKED)" >&2
        return 1
    fi
    unpacked="$(find "$TESSARA_UNPACKED/at-spi2-core" -name at-spi2-registryd -type f -print -quit 2>/dev/null)"
    if [ ! -x "$unpacked" ]; then
        echo "atspi: no registry in $TESSARA_UNPACKED/at-spi2-core; test.sh unpacks it with:" \
            "scripts/unpack_packages.sh ${TESSARA_USE_UNPACKED:+--even-installed }$TESSARA_UNPACKED at-spi2-core" >&2
        return 1
    fi
    echo "$unpacked"
}

# The first python3 on PATH that has the AT-SPI client (python3-gi is Debian's own, for
# Debian's python3; one of pyenv or a virtual environment may come first), or a message on
# standard error and status 1.
atspi_python() {
    local python
    while read -r python; do
        if "$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null; then
            echo "$python"
            return 0
        fi
    done < <(type -aP python3)
    echo "atspi: no python3 on PATH ($PATH) imports the AT-SPI client (python3-gi, gir1.2-atspi-2.0)" >&2
    return 1
}

# A path as XML character data.
atspi_xml() {
    local text="${1//&/&amp;}"
    text="${text//</&lt;}"
    echo "${text//>/&gt;}"
}

# Writes one bus's configuration: its type, where it listens, and its service folder (none
# when empty). Only this user may connect, as on a desktop's own buses.
atspi_bus_config() { # file type listen service-folder
    {
        echo '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"'
        echo ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">'
        echo "<busconfig>"
        echo "  <type>$2</type>"
        echo "  <listen>$(atspi_xml "$3")</listen>"
        echo "  <auth>EXTERNAL</auth>"
        [ -z "$4" ] || echo "  <servicedir>$(atspi_xml "$4")</servicedir>"
        echo '  <policy context="default">'
        echo '    <allow send_destination="*" eavesdrop="true"/>'
        echo '    <allow eavesdrop="true"/>'
        echo '    <allow own="*"/>'
        echo "  </policy>"
        echo "</busconfig>"
    } >"$1"
}

# Starts the accessibility bus in the run's private runtime folder (XDG_RUNTIME_DIR, which
# must be set) with its configurations in the folder given, and exports AT_SPI_BUS_ADDRESS.
# The display the registry is to use must be set already. Status 1 with a message when
# something is missing or the bus does not answer within 20 s.
atspi_start() { # config-folder
    local folder="$1" socket
    atspi_runtime="${XDG_RUNTIME_DIR:?atspi_start needs the run\'s XDG_RUNTIME_DIR}"
    atspi_registry="$(atspi_find_registry)" || return 1
    if [[ $atspi_registry == *"'"* ]]; then
        echo "atspi: the registry's path may not hold a single quote: $atspi_registry" >&2
        return 1
    fi
    mkdir -p "$folder/services"
    # The name is the one Qt's bridge and libatspi ask for; the bus starts it on the first
    # question.
    printf '[D-BUS Service]\nName=org.a11y.atspi.Registry\nExec='\''%s'\''\n' \
        "$atspi_registry" >"$folder/services/org.a11y.atspi.Registry.service"
    socket="$atspi_runtime/at-spi-bus"
    atspi_bus_config "$folder/accessibility.conf" accessibility "unix:path=$socket" \
        "$folder/services"
    atspi_session_config="$folder/session.conf"
    atspi_bus_config "$atspi_session_config" session "unix:dir=$atspi_runtime" ""
    # The registry, which the bus starts with the bus's own environment, finds its bus by the
    # address too; so the address is fixed before the bus starts.
    export AT_SPI_BUS_ADDRESS="unix:path=$socket"
    dbus-daemon --config-file="$folder/accessibility.conf" --nofork --nopidfile \
        --print-address=3 3>"$folder/address" >"$folder/bus.log" 2>&1 &
    atspi_bus_pid=$!
    for _ in $(seq 200); do
        grep -q . "$folder/address" 2>/dev/null && return 0
        kill -0 "$atspi_bus_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "atspi: the accessibility bus did not start: $(cat "$folder/bus.log")" >&2
    return 1
}

# Ends the registry (by the process id the bus gives for its name, once it has the name:
# within 30 s) and then the bus. Sets atspi_said to which registry served the run, and
# fails when it was not the one chosen or none ran.
atspi_said=""
# shellcheck disable=SC2034 # atspi_said is read by the scripts that source this file
atspi_stop() {
    [ -n "$atspi_bus_pid" ] || return 0
    local status=0 pid="" exe
    # The registry a program asked for may still be starting on a busy machine.
    for _ in $(seq 300); do
        pid="$(dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply=literal \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry \
            2>/dev/null | awk '{ print $2 }')" || true
        [ -z "$pid" ] || break
        kill -0 "$atspi_bus_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$pid" ]; then
        atspi_said="no registry served the accessibility bus"
        status=1
    else
        exe="$(readlink "/proc/$pid/exe" 2>/dev/null || true)"
        if [ "$exe" != "$(readlink -f "$atspi_registry")" ]; then
            atspi_said="the registry that served the run is ${exe:-gone}, not $atspi_registry"
            status=1
        else
            atspi_said="the registry that served the run: $atspi_registry"
        fi
        kill "$pid" 2>/dev/null || true
    fi
    kill "$atspi_bus_pid" 2>/dev/null || true
    wait "$atspi_bus_pid" 2>/dev/null || true
    atspi_bus_pid=""
    return $status
}

# No process of the run's buses runs any more.
atspi_all_ended() {
    [ -z "$(atspi_processes)" ]
}

# The processes of the run's buses still running, found by the private runtime folder they
# were given (zombies do not count): a launcher among them would mean something started
# the desktop's own accessibility bus. Only this user's: they are the run's, and another
# user's environment is closed to anyone but root.
atspi_processes() {
    local pid state
    # pgrep warns of a pattern longer than a process name whenever nothing matches.
    for pid in $(pgrep -u "$(id -u)" -x 'dbus-daemon|at-spi-bus-laun|at-spi2-registr' 2>/dev/null); do
        state="$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" || continue
        case "$state" in "" | Z | X) continue ;; esac
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null \
            | grep -qx "XDG_RUNTIME_DIR=$atspi_runtime" && echo "$pid"
    done
    return 0
}
