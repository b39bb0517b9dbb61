# The private session the end-to-end tests and the figures play the installed game in:
# a scratch folder that every variable a program could reach points into (home, runtime
# and data folders, buses that do not exist), its own X server (Xvfb, no window manager, so
# window coordinates are client coordinates), its own sound server (PulseAudio, or
# PipeWire with its pulse server, each with one null sink), one recording of that sink's
# monitor and what was heard in it, and the game's process. Waiting for a condition and
# ending a process are here too, for every script that sources this.
# Sourced by tests/e2e/run.sh, wayland.sh, atspi.sh and package.sh, tests/accessibility_bus.sh
# (the X server alone), scripts/figures.sh and scripts/screenshot.sh; scripts/lib/windows.sh
# and scripts/lib/cases.sh build on it. Needs bash, Xvfb, the sound server and its client
# tools (pactl, parec), a C++ compiler when TESSARA_HEAR is not given, awk and od: the lists
# in scripts/packages.sh.
#   TESSARA_SOUND_SERVER=pulseaudio|pipewire   the sound server to start (session_sound_server)
#   TESSARA_HEAR=<program>                     the build's tessara_hear (session_find_hear)
#   TESSARA_DISPLAYS=FIRST-LAST                the X displays to take the lowest free one of
#                                              (session_start_xvfb); else the machine's lowest
# shellcheck shell=bash

[ -z "${session_sourced:-}" ] || return 0
session_sourced=yes

session_work=""         # scratch folder: sockets, homes, screenshots, recordings, logs
session_xvfb_pid=""
session_pulse_pid=""    # the server the game speaks to: pulseaudio or pipewire-pulse
session_pipewire_pid="" # with PipeWire, its daemon and its session manager
session_wireplumber_pid=""
session_server=""       # pulseaudio or pipewire
session_sink=tessara_e2e
session_hear=""         # the program that tells the sounds of a recording apart
session_game_pid=""
session_game_log=""
session_recording=""   # the one recording of everything the sink played
session_recorder_pid=""

session_die() {
    echo "session: $*" >&2
    exit 1
}

# How the libraries report what went wrong and stop: scripts/lib/cases.sh gives the cases
# their own.
fail() { # what expected seen
    session_die "$1: expected $2; seen $3"
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# How long the game may take to answer a click, a key, a load or a sound it plays on a
# busy machine. A wait for what it shows or sounds ends as soon as that is there, so only a
# failing run waits this long.
# shellcheck disable=SC2034 # read by the scripts that source this file
readonly answer_s=20

# Runs a command every 0.1 s until it succeeds or the seconds (may be fractional) run out.
wait_until() {
    local limit_ms
    limit_ms="$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }')"
    shift
    local start
    start="$(now_ms)"
    until "$@"; do
        (($(now_ms) - start >= limit_ms)) && return 1
        sleep 0.1
    done
}

# True once the process has ended, also while it waits as a zombie to be reaped.
process_gone() {
    local state
    state="$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" || return 0
    [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

# Ends one process we started, politely first; waits for it so nothing is left behind.
end_process() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    wait_until 5 process_gone "$pid" || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Starts Xvfb and a sound server in a fresh scratch folder, and the recording. No user's
# display, sound server, home or session bus is touched: everything the game could reach
# points into the folder, and nothing started here may reach a D-Bus, the session's or the
# system's.
session_start() {
    session_start_display session
    session_find_hear
    session_server="$(session_sound_server)" || session_die "$session_server"
    if [ "$session_server" = pipewire ]; then
        session_start_pipewire
    fi
    session_start_pulse
    session_start_listening
}

# The scratch folder, the private environment and Xvfb alone, for a program that needs a
# display and no sound; the folder is named after the word given.
session_start_display() { # [name]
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

    session_start_xvfb
}

# Starts Xvfb on the lowest free display of the machine, or of TESSARA_DISPLAYS
# (FIRST-LAST, say 100-199, for people who share a machine), and sets DISPLAY.
session_start_xvfb() {
    local range="${TESSARA_DISPLAYS:-}" first last n
    if [ -z "$range" ]; then
        session_try_display || session_die "Xvfb ended at once: $(cat "$session_work/xvfb.log")"
        return 0
    fi
    if [[ "$range" =~ ^([0-9]+)-([0-9]+)$ ]]; then
        first=$((10#${BASH_REMATCH[1]})) last=$((10#${BASH_REMATCH[2]}))
    fi
    if [ -z "${first:-}" ] || ((first > last)); then
        session_die "TESSARA_DISPLAYS is \"$range\": give a range of X display numbers, FIRST-LAST (say 100-199)"
    fi
    for ((n = first; n <= last; n++)); do
        # A display some X server holds, or held and left its lock behind.
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            session_try_display ":$n" && return 0
        fi
    done
    session_die "no free X display among TESSARA_DISPLAYS=$range; the last Xvfb said: $(cat "$session_work/xvfb.log" 2>/dev/null)"
}

# Starts Xvfb on the display given, or on the lowest free one; it writes the number once it
# accepts clients. False when it ended first: another X server took the display meanwhile.
session_try_display() { # [:N]
    : >"$session_work/display"
    # shellcheck disable=SC2086 # no display word at all when none is given
    Xvfb ${1:-} -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 \
        3>"$session_work/display" >"$session_work/xvfb.log" 2>&1 &
    session_xvfb_pid=$!
    wait_until 20 session_xvfb_answered \
        || session_die "Xvfb reported no display within 20 s: $(cat "$session_work/xvfb.log")"
    if ! grep -q '[0-9]' "$session_work/display"; then
        wait "$session_xvfb_pid" 2>/dev/null || true
        session_xvfb_pid=""
        return 1
    fi
    DISPLAY=":$(tr -dc '0-9' <"$session_work/display")"
    export DISPLAY
}

session_xvfb_answered() {
    grep -q '[0-9]' "$session_work/display" || process_gone "$session_xvfb_pid"
}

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

# The program that tells apart the sounds of a recording (tests/e2e/hearing): the build's
# when the suite runs from the build (TESSARA_HEAR), else built here from the same source.
session_find_hear() {
    if [ -n "${TESSARA_HEAR:-}" ]; then
        [ -x "$TESSARA_HEAR" ] || session_die "TESSARA_HEAR=$TESSARA_HEAR is no program"
        session_hear="$TESSARA_HEAR"
        return
    fi
    local source
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/hearing" && pwd)"
    session_hear="$session_work/tessara_hear"
    nice c++ -std=c++20 -O2 -o "$session_hear" "$source/hear.cpp" "$source/sound_recognizer.cpp" \
        >"$session_work/hear.log" 2>&1 || session_die "could not build $session_hear: $(cat "$session_work/hear.log")"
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

# Kills the sound server the game speaks to as a crash would, starts a new one on the same
# socket and listens to it afresh: marks taken before do not apply to the new recording.
session_restart_pulse() {
    end_process "$session_recorder_pid"
    kill -9 "$session_pulse_pid" 2>/dev/null
    wait_until 5 process_gone "$session_pulse_pid"
    wait "$session_pulse_pid" 2>/dev/null
    session_start_pulse
    session_start_listening
}

# Takes over the sound server and recording that a case in a subshell left running.
session_adopt() {
    session_pulse_pid="$(cat "$session_work/pulse.pid")"
    session_recorder_pid="$(cat "$session_work/recorder.pid")"
    session_recording="$(cat "$session_work/sound.file")"
}

# Ends the process whose id a file holds if it still runs the named program.
end_recorded_process() { # file program
    local pid
    pid="$(cat "$1" 2>/dev/null || true)"
    if [ -n "$pid" ] && grep -q "$2" "/proc/$pid/cmdline" 2>/dev/null; then
        end_process "$pid"
    fi
}

# Stops the recording, the game, the sound server and Xvfb, each by the id it got when this
# session started it.
# Runs from exit traps, so nothing that fails here may cut the cleaning short.
session_stop() {
    local -
    set +e
    end_process "$session_recorder_pid"
    end_recorded_process "$session_work/recorder.pid" parec
    end_process "$session_game_pid"
    end_recorded_process "$session_work/game.pid" tessara
    end_process "$session_pulse_pid"
    end_recorded_process "$session_work/pulse.pid" pulse
    end_process "$session_wireplumber_pid"
    end_process "$session_pipewire_pid"
    end_process "$session_xvfb_pid"
    session_recorder_pid="" session_game_pid="" session_pulse_pid="" session_xvfb_pid=""
    session_wireplumber_pid="" session_pipewire_pid=""
}

# Starts a program on the X server as the session's game: its id and its output's log are
# noted, and session_stop ends it. Words before the program change its environment as
# env's do: VAR=value (PULSE_SERVER=unix:/nowhere, or another QT_QPA_PLATFORM) and -u VAR,
# which takes VAR away.
session_start_program() { # [-u VAR | VAR=value]... program [argument...]
    local -a unset=() extra=()
    while [ $# -gt 0 ]; do
        if [ "$1" = -u ]; then
            unset+=(-u "$2")
            shift 2
        elif [[ "$1" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; then
            extra+=("$1")
            shift
        else
            break
        fi
    done
    session_game_log="$session_work/game.$(date +%s%N).log"
    # env takes its options before the variables it sets.
    env "${unset[@]}" QT_QPA_PLATFORM=xcb "${extra[@]}" "$@" >"$session_game_log" 2>&1 &
    session_game_pid=$!
    # The shell that started the game may be gone before it: session_stop ends it then.
    echo "$session_game_pid" >"$session_work/game.pid"
}

# The same for the installed game in its folder.
session_start_game() { # [-u VAR | VAR=value]... folder
    local -a words=("${@:1:$#-1}")
    session_start_program "${words[@]}" "${!#}/tessara"
}

# Waits at most the seconds for the game to end by itself and sets session_game_exit to its
# exit code, or to "still running".
session_wait_game_exit() {
    session_game_exit="still running"
    wait_until "$1" process_gone "$session_game_pid" || return 1
    session_game_exit=0
    # Read by the scripts that source this file.
    # shellcheck disable=SC2034
    wait "$session_game_pid" || session_game_exit=$?
    session_game_pid=""
}

session_stop_game() {
    end_process "$session_game_pid"
    session_game_pid=""
}

# ---- Listening ----------------------------------------------------------------------------
# One recording of the sink's monitor runs for the whole life of the session (8 kHz mono,
# 16-bit, so a second is 16000 bytes). A recorder connected only for a moment can wait
# two seconds for its first samples while an idle null sink renders in large blocks; a
# recorder that stays keeps the sink rendering in small ones. A span of what was heard is
# a byte range of the file: mark the start, act, then measure from the mark.

readonly sound_rate=8000

sound_bytes() {
    local size
    size="$(stat -c %s "$session_recording")"
    echo $((size / 2 * 2))
}

session_start_listening() {
    session_recording="$session_work/sound/heard.$(date +%s%N).raw"
    : >"$session_recording"
    echo "$session_recording" >"$session_work/sound.file"
    parec --latency-msec=20 --device="$session_sink.monitor" --format=s16le \
        --rate="$sound_rate" --channels=1 >"$session_recording" 2>"$session_work/parec.log" &
    session_recorder_pid=$!
    echo "$session_recorder_pid" >"$session_work/recorder.pid"
    # Steady once a tenth of a second arrives after the first samples.
    wait_until 10 test -s "$session_recording" \
        || session_die "no samples from $session_sink.monitor within 10 s: $(cat "$session_work/parec.log")"
    local first
    first="$(sound_bytes)"
    wait_until 10 sound_reached $((first + sound_rate * 2 / 10)) \
        || session_die "the recording of $session_sink.monitor stalled"
}

sound_reached() {
    (($(sound_bytes) >= $1))
}

# Prints the position of "now" in the recording.
sound_mark() {
    sound_bytes
}

# Waits until the recording holds the seconds (fractions too) after the mark, then
# prints the loudness of that span: "peak loud_ms seconds", the peak of 32767, the
# milliseconds louder than 1/30 of full scale, and the length measured.
sound_since() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r="$sound_rate" 'BEGIN { printf "%d", s * r * 2 }')"
    wait_until "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" sound_reached $((mark + bytes)) \
        || session_die "the recording of $session_sink.monitor stalled"
    head -c $((mark + bytes)) "$session_recording" | tail -c "$bytes" | od -An -v -td2 -w2 \
        | awk -v rate="$sound_rate" '
            { v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v; if (v > 1092) loud++ }
            END { printf "%d %d %.1f\n", peak, loud * 1000 / rate, NR / rate }'
}

# True when the next half second holds only silence (a null sink gives true zeros).
silent_now() {
    local peak rest
    read -r peak rest < <(sound_since "$(sound_mark)" 0.5)
    [ "$peak" -lt 30 ]
}

# What sounded in the seconds after the mark, as one line per sound heard:
#   "start_ms length_ms crossings peak kind"
# start from the mark, in 10 ms steps; crossings is the median number of zero crossings
# per 10 ms of the sound (its pitch: the beep's 1046 Hz gives 21, the alert's 880 and
# 660 Hz 13 to 18, the traffic's rumble about 11); kind is beep, alert, traffic, tone
# (longer than a beep, of its pitch) or other. A sound lasts from its first frame that is
# not silent (the traffic sound fades in) to its last. It is told by the energy at its own
# pitches, not by where silence falls: a beep that cuts off the traffic sound or a beep,
# and the traffic sound cutting off a beep, each give two (tests/e2e/hearing, whose table
# test is tests/test_sound_recognizer.cpp).
sound_segments() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r="$sound_rate" 'BEGIN { printf "%d", s * r * 2 }')"
    wait_until "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" sound_reached $((mark + bytes)) \
        || session_die "the recording of $session_sink.monitor stalled"
    head -c $((mark + bytes)) "$session_recording" | tail -c "$bytes" | "$session_hear"
}

# The segments of everything recorded since the mark, up to now.
sound_segments_so_far() {
    sound_segments "$1" "$(awk -v b=$(($(sound_bytes) - $1)) -v r="$sound_rate" \
        'BEGIN { printf "%.3f", b / 2 / r }')"
}

# Waits at most the seconds until the recording since the mark holds n sounds of the kind.
wait_sounds() { # kind n mark seconds
    wait_until "$4" heard_enough "$@"
}

heard_enough() {
    (($(sound_segments_so_far "$3" | sound_count "$1") >= $2))
}

# How many of the segments above are of the kind: sound_count kind < segments.
sound_count() {
    awk -v k="$1" '$5 == k { n++ } END { print n + 0 }'
}
