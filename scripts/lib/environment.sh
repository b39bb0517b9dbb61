# The private environment of a session: a fresh scratch folder that every variable a
# program could reach points into (home, runtime, config, cache, state and data folders,
# the sound servers' paths, session and system buses that do not exist), and sound clients
# that never start a server of their own. No user's display, sound server, home or bus is
# touched.
# Sourced by scripts/lib/processes.sh and display.sh. Needs mktemp.
# shellcheck shell=bash

[ -z "${environment_sourced:-}" ] || return 0
environment_sourced=yes

session_work="" # scratch folder: sockets, homes, screenshots, recordings, logs

# Makes the scratch folder, named after the word given, and points the environment into it.
session_private_environment() { # [name]
    session_work="$(mktemp -d "${TMPDIR:-/tmp}/tessara-${1:-session}.XXXXXX")"
    mkdir -p "$session_work/home" "$session_work/run" "$session_work/shots" "$session_work/sound"
    chmod 700 "$session_work/run"

    export HOME="$session_work/home"
    export XDG_RUNTIME_DIR="$session_work/run"
    export XDG_CONFIG_HOME="$session_work/home/.config"
    export XDG_CACHE_HOME="$session_work/home/.cache"
    export XDG_STATE_HOME="$session_work/home/.local/state"
    export XDG_DATA_HOME="$session_work/home/.local/share"
    export PULSE_RUNTIME_PATH="$session_work/run/pulse"
    export PULSE_STATE_PATH="$session_work/home/pulse-state"
    export PIPEWIRE_RUNTIME_DIR="$session_work/run"
    # Buses that do not exist: nothing may start a dbus-daemon on our behalf, nor ask the
    # system's for anything (real-time scheduling, device reservations, logins).
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$session_work/run/no-bus"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$session_work/run/no-system-bus"
    unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_CONFIG_DIR
    # Clients must never start a sound server of their own, least of all the game when we
    # point it at a dead one.
    printf 'autospawn = no\n' >"$session_work/client.conf"
    export PULSE_CLIENTCONFIG="$session_work/client.conf"
}
