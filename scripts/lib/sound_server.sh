# The session's own sound server: PulseAudio, or PipeWire with its session manager and its
# pulse server, either with one null sink made the default, on a socket in the scratch
# folder; the machine's own, or the other one as test.sh unpacked it. No device of the
# machine is opened and no D-Bus is reached.
# Sourced by scripts/lib/listening.sh and scripts/lib/session.sh. Needs the sound server and
# its client tool pactl: the lists in scripts/packages.sh.
#   TESSARA_SOUND_SERVER=pulseaudio|pipewire|other   the sound server to start (session_sound_server)
#   TESSARA_UNPACKED=<folder>   where test.sh unpacked the server a machine lacks (build/unpacked)
#   TESSARA_USE_UNPACKED=1      the unpacked server even where one is installed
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

# Which sound server to start a private instance of: TESSARA_SOUND_SERVER when set
# (pulseaudio or pipewire, or other: the one the machine's own is not); else the machine's
# own, PipeWire when its daemon, its pulse server and its session manager WirePlumber are
# all installed, as on a Debian 13 desktop, else PulseAudio. A server that is not
# installed runs from the copy test.sh unpacked into TESSARA_UNPACKED (build/unpacked),
# its libraries and plug-ins found there (session_server_env). Says why when there is
# none to start.
session_sound_server() {
    local want="${TESSARA_SOUND_SERVER:-}" own=""
    if session_installed pipewire; then
        own=pipewire
    elif session_installed pulseaudio; then
        own=pulseaudio
    elif session_unpacked pulseaudio; then
        own=pulseaudio
    elif session_unpacked pipewire; then
        own=pipewire
    else
        echo "no sound server to start a private one of: install pulseaudio, or let test.sh unpack one"
        return 1
    fi
    case "$want" in
    "") want="$own" ;;
    other) [ "$own" = pulseaudio ] && want=pipewire || want=pulseaudio ;;
    pipewire | pulseaudio) ;;
    *)
        echo "TESSARA_SOUND_SERVER=$want: choose pulseaudio, pipewire or other"
        return 1
        ;;
    esac
    if session_installed "$want" || session_unpacked "$want"; then
        echo "$want"
        return 0
    fi
    echo "TESSARA_SOUND_SERVER=$want, but it is neither installed nor unpacked in" \
        "$(session_unpacked_folder) (test.sh unpacks the server a machine lacks there)"
    return 1
}

# Whether the server's programs are installed: PipeWire's daemon, its pulse server and
# WirePlumber, which links a private PipeWire's streams to its null sink; or PulseAudio.
session_installed() { # pipewire|pulseaudio
    if [ "$1" = pipewire ]; then
        command -v pipewire && command -v pipewire-pulse && command -v wireplumber
    else
        command -v pulseaudio
    fi >/dev/null
}

session_unpacked_folder() {
    echo "${TESSARA_UNPACKED:-$(cd "$here_sound_server/../.." && pwd)/build/unpacked}"
}

session_unpacked() { # pipewire|pulseaudio
    local folder
    folder="$(session_unpacked_folder)"
    if [ "$1" = pipewire ]; then
        [ -x "$folder/pipewire-bin/usr/bin/pipewire" ] && [ -x "$folder/wireplumber/usr/bin/wireplumber" ]
    else
        [ -x "$folder/pulseaudio/usr/bin/pulseaudio" ]
    fi
}

# Where the chosen server's programs are, and what they run with: for an unpacked server,
# its libraries and plug-ins in the unpacked folder and copies of its configuration in the
# scratch folder (PipeWire reads only the folders these variables name once they are set).
session_server_env=() # env words for the server's programs
session_pipewire="" session_wireplumber="" session_pulseaudio=()
session_pipewire_config="" session_wireplumber_config=""
session_server_from="" # installed, or unpacked in the folder
session_prepare_server() {
    local folder
    folder="$(session_unpacked_folder)"
    session_server_env=()
    if session_installed "$session_server" && { [ -z "${TESSARA_USE_UNPACKED:-}" ] || ! session_unpacked "$session_server"; }; then
        # shellcheck disable=SC2034 # read by scripts/lib/cases.sh
        session_server_from=installed
        session_pipewire=pipewire session_wireplumber=wireplumber session_pulseaudio=(pulseaudio)
        session_pipewire_config="$XDG_CONFIG_HOME/pipewire"
        session_wireplumber_config="$XDG_CONFIG_HOME/wireplumber"
        return
    fi
    # shellcheck disable=SC2034 # read by scripts/lib/cases.sh
    session_server_from="unpacked in $folder"
    # PulseAudio's modules find its own libraries (libprotocol-native.so) in their folder
    # through a run path to the installed one, which a machine without it lacks.
    local libraries=() dir
    for dir in "$folder"/*/usr/lib/*-linux-gnu "$folder"/*/lib/*-linux-gnu "$folder"/pulseaudio/usr/lib/*-linux-gnu/pulseaudio \
        "$folder"/pulseaudio/usr/lib/pulse-*/modules; do
        [ -d "$dir" ] && libraries+=("$dir")
    done
    session_server_env=("LD_LIBRARY_PATH=$(IFS=:; echo "${libraries[*]}")")
    if [ "$session_server" = pulseaudio ]; then
        local modules=("$folder"/pulseaudio/usr/lib/pulse-*/modules)
        session_pulseaudio=("$folder/pulseaudio/usr/bin/pulseaudio" -p "${modules[0]}")
        return
    fi
    session_pipewire_config="$session_work/pipewire-config"
    session_wireplumber_config="$session_work/wireplumber-config"
    mkdir -p "$session_pipewire_config" "$session_wireplumber_config"
    cp -r "$folder"/pipewire-bin/usr/share/pipewire/. "$folder"/pipewire-pulse/usr/share/pipewire/. \
        "$session_pipewire_config/"
    cp -r "$folder"/wireplumber/usr/share/wireplumber/. "$session_wireplumber_config/"
    session_server_env+=(
        "SPA_PLUGIN_DIR=$(first_dir "$folder"/libspa-0.2-modules/usr/lib/*-linux-gnu/spa-0.2 /usr/lib/*-linux-gnu/spa-0.2)"
        "PIPEWIRE_MODULE_DIR=$(first_dir "$folder"/libpipewire-0.3-modules*/usr/lib/*-linux-gnu/pipewire-0.3 /usr/lib/*-linux-gnu/pipewire-0.3)"
        "PIPEWIRE_CONFIG_DIR=$session_pipewire_config"
        "WIREPLUMBER_MODULE_DIR=$(first_dir "$folder"/libwireplumber-*/usr/lib/*-linux-gnu/wireplumber-0.* /usr/lib/*-linux-gnu/wireplumber-0.*)"
        "WIREPLUMBER_DATA_DIR=$folder/wireplumber/usr/share/wireplumber"
        "WIREPLUMBER_CONFIG_DIR=$session_wireplumber_config"
    )
    session_pipewire="$folder/pipewire-bin/usr/bin/pipewire"
    session_wireplumber="$folder/wireplumber/usr/bin/wireplumber"
}

# The first of the folders that exists, else the first: a plug-in folder of the package
# where it is unpacked, else the system's.
first_dir() {
    local dir
    for dir in "$@"; do
        [ -d "$dir" ] && { echo "$dir"; return; }
    done
    echo "$1"
}

# Becomes one of the server's programs as the session starts it, without the display and
# with what session_prepare_server found: run it in the background (&), whose process id is
# then the program's own.
session_server_exec() { # program [argument...]
    exec env -u DISPLAY "${session_server_env[@]}" "$@"
}

# PipeWire's daemon and its session manager, which links each new stream to the default
# sink. Their configuration is the server's own with ours over it: no device of the
# machine (no sound card, camera or Bluetooth is opened or reserved), no portal, no D-Bus.
# WirePlumber 0.4 (Debian 12) reads its settings from Lua files, 0.5 (Debian 13) from
# .conf files and ignores the Lua ones: both are written, each read by its own version.
session_start_pipewire() {
    local pw="$session_pipewire_config" wp="$session_wireplumber_config"
    mkdir -p "$pw/pipewire.conf.d" "$wp/main.lua.d" "$wp/bluetooth.lua.d" "$wp/wireplumber.conf.d"
    printf 'context.properties = {\n    support.dbus = false\n}\n' \
        >"$pw/pipewire.conf.d/90-tessara-e2e.conf"
    printf '%s\n' 'alsa_monitor.enabled = false' 'v4l2_monitor.enabled = false' \
        'libcamera_monitor.enabled = false' \
        'default_access.properties["enable-flatpak-portal"] = false' \
        >"$wp/main.lua.d/80-tessara-e2e.lua"
    printf 'bluez_monitor.enabled = false\n' >"$wp/bluetooth.lua.d/80-tessara-e2e.lua"
    printf '%s\n' 'wireplumber.profiles = {' '    main = {' \
        '        monitor.alsa = disabled' '        monitor.alsa-midi = disabled' \
        '        monitor.bluez = disabled' '        monitor.bluez-midi = disabled' \
        '        monitor.v4l2 = disabled' '        monitor.libcamera = disabled' \
        '        support.portal-permissionstore = disabled' '    }' '}' \
        >"$wp/wireplumber.conf.d/80-tessara-e2e.conf"

    session_server_exec "$session_pipewire" >>"$session_work/pipewire.log" 2>&1 &
    session_pipewire_pid=$!
    echo "$session_pipewire_pid" >"$session_work/pipewire.pid"
    wait_until 20 test -S "$session_work/run/pipewire-0" \
        || session_die "PipeWire made no socket within 20 s: $(tail -n 5 "$session_work/pipewire.log")"
    session_server_exec "$session_wireplumber" >>"$session_work/wireplumber.log" 2>&1 &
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
        mkdir -p "$session_pipewire_config/pipewire-pulse.conf.d"
        printf 'pulse.properties = {\n    server.address = [ "unix:%s" ]\n}\n' "$socket" \
            >"$session_pipewire_config/pipewire-pulse.conf.d/90-tessara-e2e.conf"
        # The daemon's program with the pulse server's configuration is the pulse server.
        session_server_exec "$session_pipewire" -c pipewire-pulse.conf >>"$session_work/pulse.log" 2>&1 &
    else
        session_server_exec "${session_pulseaudio[@]}" -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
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
    # No sound card, Bluetooth device or camera of the machine is the server's.
    local devices
    devices="$(pactl list short sinks; pactl list short sources)"
    [ "$(awk '{ print $2 }' <<<"$devices" | sort | tr '\n' ' ')" = "$session_sink $session_sink.monitor " ] \
        || session_die "the private $session_server holds more than its null sink: $devices"
}

session_default_sink_is() {
    [ "$(pactl get-default-sink 2>/dev/null)" = "$1" ]
}
