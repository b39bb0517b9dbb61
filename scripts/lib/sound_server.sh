# The session's own sound server: PulseAudio, or PipeWire with its session manager and its
# pulse server, either with one null sink made the default, on a socket in the scratch
# folder. No device of the machine is opened and no D-Bus is reached.
# Sourced by scripts/lib/listening.sh and scripts/lib/session.sh. Needs the sound server and
# its client tool pactl: the lists in scripts/packages.sh.
#   TESSARA_SOUND_SERVER=pulseaudio|pipewire   the sound server to start (session_sound_server)
# shellcheck shell=bash

[ -z "${sound_server_sourced:-}" ] || return 0
sound_server_sourced=yes
here_sound_server="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/failure.sh
source "$here_sound_server/failure.sh"
# shellcheck source=scripts/lib/processes.sh
source "$here_sound_server/processes.sh"

session_pulse_pid=""    # the server the game speaks to: pulseaudio or pipewire-pulse
session_pipewire_pid="" # with PipeWire, its daemon and its session manager
session_wireplumber_pid=""
session_server=""       # pulseaudio or pipewire
session_sink=tessara_e2e

# Which sound server to start a private instance of, of the kind the machine has:
# TESSARA_SOUND_SERVER when set (pulseaudio or pipewire); else PipeWire when its daemon,
# its pulse server and its session manager WirePlumber are all installed, as on a Debian 12
# desktop; else PulseAudio. Says why when there is none to start.
session_sound_server() {
    local want="${TESSARA_SOUND_SERVER:-}" pipewire="" pulseaudio=""
    if command -v pipewire && command -v pipewire-pulse && command -v wireplumber; then
        pipewire=yes
    fi >/dev/null
    command -v pulseaudio >/dev/null && pulseaudio=yes
    case "$want" in
    pipewire | pulseaudio)
        if [ -n "${!want}" ]; then
            echo "$want"
            return 0
        fi
        echo "TESSARA_SOUND_SERVER=$want, but it is not installed (pipewire: pipewire, pipewire-pulse and wireplumber)"
        return 1
        ;;
    "") ;;
    *)
        echo "TESSARA_SOUND_SERVER=$want: choose pulseaudio or pipewire"
        return 1
        ;;
    esac
    if [ -n "$pipewire" ]; then
        echo pipewire
    elif [ -n "$pulseaudio" ]; then
        echo pulseaudio
    elif command -v pipewire-pulse >/dev/null; then
        echo "PipeWire's pulse server is installed without WirePlumber, which links a private" \
            "PipeWire's streams to its null sink: install wireplumber (or pulseaudio)"
        return 1
    else
        echo "no sound server to start a private one of: install pulseaudio"
        return 1
    fi
}

# PipeWire's daemon and its session manager, which links each new stream to the default
# sink. Their configuration is the machine's with ours over it, in the private config
# folder: no device of the machine (no sound card, camera or Bluetooth is opened or
# reserved), no portal, no D-Bus.
session_start_pipewire() {
    local config="$XDG_CONFIG_HOME"
    mkdir -p "$config/pipewire/pipewire.conf.d" "$config/wireplumber/main.lua.d" \
        "$config/wireplumber/bluetooth.lua.d"
    printf 'context.properties = {\n    support.dbus = false\n}\n' \
        >"$config/pipewire/pipewire.conf.d/90-tessara-e2e.conf"
    printf '%s\n' 'alsa_monitor.enabled = false' 'v4l2_monitor.enabled = false' \
        'libcamera_monitor.enabled = false' \
        'default_access.properties["enable-flatpak-portal"] = false' \
        >"$config/wireplumber/main.lua.d/80-tessara-e2e.lua"
    printf 'bluez_monitor.enabled = false\n' >"$config/wireplumber/bluetooth.lua.d/80-tessara-e2e.lua"

    env -u DISPLAY pipewire >>"$session_work/pipewire.log" 2>&1 &
    session_pipewire_pid=$!
    echo "$session_pipewire_pid" >"$session_work/pipewire.pid"
    wait_until 20 test -S "$session_work/run/pipewire-0" \
        || session_die "PipeWire made no socket within 20 s: $(tail -n 5 "$session_work/pipewire.log")"
    env -u DISPLAY wireplumber >>"$session_work/wireplumber.log" 2>&1 &
    session_wireplumber_pid=$!
    echo "$session_wireplumber_pid" >"$session_work/wireplumber.pid"
}

# The server the game speaks to, on a socket of our own, the same each time it starts,
# with one null sink made the default. PulseAudio: a per-user daemon with no default
# script (run as root it warns that it is meant for users, then works). PipeWire: its
# pulse server over the daemon above.
session_start_pulse() {
    local socket="$session_work/run/pulse-native"
    if [ "$session_server" = pipewire ]; then
        mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire-pulse.conf.d"
        printf 'pulse.properties = {\n    server.address = [ "unix:%s" ]\n}\n' "$socket" \
            >"$XDG_CONFIG_HOME/pipewire/pipewire-pulse.conf.d/90-tessara-e2e.conf"
        env -u DISPLAY pipewire-pulse >>"$session_work/pulse.log" 2>&1 &
    else
        env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
            --realtime=no --high-priority=no --disable-shm=yes --log-target=stderr \
            -L "module-null-sink sink_name=$session_sink" \
            -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
            >>"$session_work/pulse.log" 2>&1 &
    fi
    session_pulse_pid=$!
    # Ended by session_stop, which waits for it; a case that kills it needs no note of it
    # from the shell.
    disown "$session_pulse_pid"
    # A case that restarts the server runs in a subshell: session_adopt finds it by this file.
    echo "$session_pulse_pid" >"$session_work/pulse.pid"
    export PULSE_SERVER="unix:$socket"
    wait_until 20 pactl info >/dev/null 2>&1 \
        || session_die "the $session_server sound server did not answer within 20 s: $(tail -n 5 "$session_work/pulse.log")"
    if [ "$session_server" = pipewire ]; then
        pactl load-module module-null-sink sink_name="$session_sink" >/dev/null \
            || session_die "PipeWire made no null sink: $(tail -n 5 "$session_work/pulse.log")"
    fi
    pactl set-default-sink "$session_sink" >/dev/null
    wait_until 20 session_default_sink_is "$session_sink" \
        || session_die "$session_sink did not become the default sink within 20 s"
}

session_default_sink_is() {
    [ "$(pactl get-default-sink 2>/dev/null)" = "$1" ]
}
