# A private desktop for driving the installed game the way a player does: its own X
# server (Xvfb, no window manager, so window coordinates are client coordinates), its own
# sound server (PulseAudio, or PipeWire with its pulse server, each with one null sink
# whose monitor we record), and helpers to find windows, click, take screenshots, read
# pixels and measure what was heard.
# Sourced by tests/e2e/run.sh, scripts/figures.sh and scripts/screenshot.sh.
#   TESSARA_SOUND_SERVER=pulseaudio|pipewire   the sound server to start (desk_sound_server)
#   TESSARA_HEAR=<program>                     the build's tessara_hear (desk_find_hear)
# shellcheck shell=bash

desk_work=""         # scratch folder: sockets, homes, screenshots, recordings, logs
desk_xvfb_pid=""
desk_pulse_pid=""    # the server the game speaks to: pulseaudio or pipewire-pulse
desk_pipewire_pid="" # with PipeWire, its daemon and its session manager
desk_wireplumber_pid=""
desk_server=""       # pulseaudio or pipewire
desk_sink=tessara_e2e
desk_hear=""         # the program that tells the sounds of a recording apart
desk_game_pid=""
desk_game_log=""
desk_sound_file=""   # the one recording of everything the sink played
desk_recorder_pid=""

desk_die() {
    echo "desktop: $*" >&2
    exit 1
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Runs a command every 0.1 s until it succeeds or the seconds (may be fractional) run out.
desk_poll() {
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
desk_gone() {
    local state
    state="$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" || return 0
    [ -z "$state" ] || [ "$state" = Z ] || [ "$state" = X ]
}

# Ends one process we started, politely first; waits for it so nothing is left behind.
desk_end() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    desk_poll 5 desk_gone "$pid" || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Starts Xvfb and a sound server in a fresh scratch folder. No user's display, sound
# server, home or session bus is touched: everything the game could reach points into the
# folder, and nothing started here may reach a D-Bus, the session's or the system's.
desk_start() {
    desk_work="$(mktemp -d "${TMPDIR:-/tmp}/tessara-desktop.XXXXXX")"
    mkdir -p "$desk_work/home" "$desk_work/run" "$desk_work/shots" "$desk_work/sound"
    chmod 700 "$desk_work/run"

    export HOME="$desk_work/home"
    export XDG_RUNTIME_DIR="$desk_work/run"
    export XDG_CONFIG_HOME="$desk_work/home/.config"
    export XDG_CACHE_HOME="$desk_work/home/.cache"
    export XDG_STATE_HOME="$desk_work/home/.local/state"
    export XDG_DATA_HOME="$desk_work/home/.local/share"
    export PULSE_RUNTIME_PATH="$desk_work/run/pulse"
    export PULSE_STATE_PATH="$desk_work/home/pulse-state"
    export PIPEWIRE_RUNTIME_DIR="$desk_work/run"
    # Buses that do not exist: nothing may start a dbus-daemon on our behalf, nor ask the
    # system's for anything (real-time scheduling, device reservations, logins).
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$desk_work/run/no-bus"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$desk_work/run/no-system-bus"
    unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_CONFIG_DIR
    # Clients must never start a sound server of their own, least of all the game when we
    # point it at a dead one.
    printf 'autospawn = no\n' >"$desk_work/client.conf"
    export PULSE_CLIENTCONFIG="$desk_work/client.conf"

    desk_find_hear

    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 \
        3>"$desk_work/display" >"$desk_work/xvfb.log" 2>&1 &
    desk_xvfb_pid=$!
    desk_poll 20 grep -q '[0-9]' "$desk_work/display" \
        || desk_die "Xvfb reported no display within 20 s: $(cat "$desk_work/xvfb.log")"
    DISPLAY=":$(tr -dc '0-9' <"$desk_work/display")"
    export DISPLAY

    desk_server="$(desk_sound_server)" || desk_die "$desk_server"
    if [ "$desk_server" = pipewire ]; then
        desk_start_pipewire
    fi
    desk_start_pulse
    desk_start_listening
}

# Which sound server to start a private instance of, of the kind the machine has:
# TESSARA_SOUND_SERVER when set (pulseaudio or pipewire); else PipeWire when its daemon,
# its pulse server and its session manager WirePlumber are all installed, as on a Debian 12
# desktop; else PulseAudio. Says why when there is none to start.
desk_sound_server() {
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
desk_find_hear() {
    if [ -n "${TESSARA_HEAR:-}" ]; then
        [ -x "$TESSARA_HEAR" ] || desk_die "TESSARA_HEAR=$TESSARA_HEAR is no program"
        desk_hear="$TESSARA_HEAR"
        return
    fi
    local source
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/hearing" && pwd)"
    desk_hear="$desk_work/tessara_hear"
    nice c++ -std=c++20 -O2 -o "$desk_hear" "$source/hear.cpp" "$source/sound_recognizer.cpp" \
        >"$desk_work/hear.log" 2>&1 || desk_die "could not build $desk_hear: $(cat "$desk_work/hear.log")"
}

# PipeWire's daemon and its session manager, which links each new stream to the default
# sink. Their configuration is the machine's with ours over it, in the private config
# folder: no device of the machine (no sound card, camera or Bluetooth is opened or
# reserved), no portal, no D-Bus.
desk_start_pipewire() {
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

    env -u DISPLAY pipewire >>"$desk_work/pipewire.log" 2>&1 &
    desk_pipewire_pid=$!
    echo "$desk_pipewire_pid" >"$desk_work/pipewire.pid"
    desk_poll 20 test -S "$desk_work/run/pipewire-0" \
        || desk_die "PipeWire made no socket within 20 s: $(tail -n 5 "$desk_work/pipewire.log")"
    env -u DISPLAY wireplumber >>"$desk_work/wireplumber.log" 2>&1 &
    desk_wireplumber_pid=$!
    echo "$desk_wireplumber_pid" >"$desk_work/wireplumber.pid"
}

# The server the game speaks to, on a socket of our own, the same each time it starts,
# with one null sink made the default. PulseAudio: a per-user daemon with no default
# script (run as root it warns that it is meant for users, then works). PipeWire: its
# pulse server over the daemon above.
desk_start_pulse() {
    local socket="$desk_work/run/pulse-native"
    if [ "$desk_server" = pipewire ]; then
        mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire-pulse.conf.d"
        printf 'pulse.properties = {\n    server.address = [ "unix:%s" ]\n}\n' "$socket" \
            >"$XDG_CONFIG_HOME/pipewire/pipewire-pulse.conf.d/90-tessara-e2e.conf"
        env -u DISPLAY pipewire-pulse >>"$desk_work/pulse.log" 2>&1 &
    else
        env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
            --realtime=no --high-priority=no --disable-shm=yes --log-target=stderr \
            -L "module-null-sink sink_name=$desk_sink" \
            -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
            >>"$desk_work/pulse.log" 2>&1 &
    fi
    desk_pulse_pid=$!
    # Ended by the desktop, which waits for it; a case that kills it needs no note of it
    # from the shell.
    disown "$desk_pulse_pid"
    # A case that restarts the server runs in a subshell: the desktop finds it by this file.
    echo "$desk_pulse_pid" >"$desk_work/pulse.pid"
    export PULSE_SERVER="unix:$socket"
    desk_poll 20 pactl info >/dev/null 2>&1 \
        || desk_die "the $desk_server sound server did not answer within 20 s: $(tail -n 5 "$desk_work/pulse.log")"
    if [ "$desk_server" = pipewire ]; then
        pactl load-module module-null-sink sink_name="$desk_sink" >/dev/null \
            || desk_die "PipeWire made no null sink: $(tail -n 5 "$desk_work/pulse.log")"
    fi
    pactl set-default-sink "$desk_sink" >/dev/null
    desk_poll 20 desk_default_sink_is "$desk_sink" \
        || desk_die "$desk_sink did not become the default sink within 20 s"
}

desk_default_sink_is() {
    [ "$(pactl get-default-sink 2>/dev/null)" = "$1" ]
}

# Kills the sound server the game speaks to as a crash would, starts a new one on the same
# socket and listens to it afresh: marks taken before do not apply to the new recording.
desk_restart_pulse() {
    desk_end "$desk_recorder_pid"
    kill -9 "$desk_pulse_pid" 2>/dev/null
    desk_poll 5 desk_gone "$desk_pulse_pid"
    wait "$desk_pulse_pid" 2>/dev/null
    desk_start_pulse
    desk_start_listening
}

# Takes over the sound server and recording that a case in a subshell left running.
desk_adopt() {
    desk_pulse_pid="$(cat "$desk_work/pulse.pid")"
    desk_recorder_pid="$(cat "$desk_work/recorder.pid")"
    desk_sound_file="$(cat "$desk_work/sound.file")"
}

# Ends the process whose id a file holds if it still runs the named program.
desk_end_recorded() { # file program
    local pid
    pid="$(cat "$1" 2>/dev/null || true)"
    if [ -n "$pid" ] && grep -q "$2" "/proc/$pid/cmdline" 2>/dev/null; then
        desk_end "$pid"
    fi
}

# Stops the game, the sound server and Xvfb, each by the id it got when this desktop
# started it.
# Runs from exit traps, so nothing that fails here may cut the cleaning short.
desk_stop() {
    local -
    set +e
    desk_end "$desk_recorder_pid"
    desk_end_recorded "$desk_work/recorder.pid" parec
    desk_end "$desk_game_pid"
    desk_end_recorded "$desk_work/game.pid" tessara
    desk_end "$desk_pulse_pid"
    desk_end_recorded "$desk_work/pulse.pid" pulse
    desk_end "$desk_wireplumber_pid"
    desk_end "$desk_pipewire_pid"
    desk_end "$desk_xvfb_pid"
    desk_recorder_pid="" desk_game_pid="" desk_pulse_pid="" desk_xvfb_pid=""
    desk_wireplumber_pid="" desk_pipewire_pid=""
}

# Starts the installed game from its folder. VAR=value words before the folder change its
# environment, e.g. PULSE_SERVER=unix:/nowhere.
desk_start_game() {
    local -a extra=()
    while [[ "$1" == *=* ]]; do
        extra+=("$1")
        shift
    done
    desk_game_log="$desk_work/game.$(date +%s%N).log"
    env QT_QPA_PLATFORM=xcb "${extra[@]}" "$1/tessara" >"$desk_game_log" 2>&1 &
    desk_game_pid=$!
    # The shell that started the game may be gone before it: the desktop ends it then.
    echo "$desk_game_pid" >"$desk_work/game.pid"
}

# Waits at most the seconds for the game to end by itself and sets desk_game_exit to its
# exit code, or to "still running".
desk_wait_game_exit() {
    desk_game_exit="still running"
    desk_poll "$1" desk_gone "$desk_game_pid" || return 1
    desk_game_exit=0
    # Read by the scripts that source this file.
    # shellcheck disable=SC2034
    wait "$desk_game_pid" || desk_game_exit=$?
    desk_game_pid=""
}

desk_stop_game() {
    desk_end "$desk_game_pid"
    desk_game_pid=""
}

# Prints the id of the visible window with exactly this title and size, if there is one.
# xdotool's own name match ignores case, so the title is compared again here.
desk_window() {
    local title="$1" width="$2" height="$3" id WIDTH HEIGHT X Y SCREEN WINDOW
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] || continue
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits at most the seconds for such a window and sets desk_found to its id.
desk_wait_window() {
    local seconds="$1"
    shift
    desk_found=""
    desk_poll "$seconds" desk_find "$@"
}

desk_find() {
    # Read by the scripts that source this file.
    # shellcheck disable=SC2034
    desk_found="$(desk_window "$@")"
}

desk_no_window() {
    ! desk_window "$@" >/dev/null
}

# Moves the pointer to (x, y) of the window, then presses and releases the left button. The
# server handles the requests in order, so the press lands where the pointer went; --sync
# would hang when the pointer is already there.
desk_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

desk_point() {
    xdotool mousemove --window "$1" "$2" "$3"
}

# Saves what the screen shows of the window (width × height from its top-left corner) as
# <name>.png and prints the file name. The screen, not the window, is what a player sees:
# another window lying over it shows.
desk_shot() {
    # The eval sets all six of xdotool's names; they are declared to keep them local.
    # shellcheck disable=SC2034
    local window="$1" width="$2" height="$3" name="$4" X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local file="$desk_work/shots/$name.png"
    import -window root -crop "${width}x${height}+${X}+${Y}" +repage "$file"
    echo "$file"
}

# The pixels of a rectangle of an image as lines "x y #rrggbb", x and y from its corner.
desk_pixels() {
    local image="$1" x="$2" y="$3" w="$4" h="$5"
    convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -depth 8 txt:- \
        | awk 'NR > 1 { split($1, at, /[,:]/); print at[1], at[2], tolower($3) }'
}

# The distinct colours of a rectangle, as #rrggbb, on one line, sorted.
desk_colours() {
    local image="$1" x="$2" y="$3" w="$4" h="$5"
    local count
    count="$(convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -format %k info:)"
    # Listing a photograph's colours helps nobody.
    if ((count > 64)); then
        echo "$count colours"
        return
    fi
    convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -unique-colors -depth 8 txt:- \
        | awk 'NR > 1 { print tolower($3) }' | sort -u | tr '\n' ' ' | sed 's/ $//'
}

# True when every pixel of the rectangle has the one colour.
desk_all() {
    local colour="$1"
    shift
    [ "$(desk_colours "$@")" = "$colour" ]
}

# Number of pixels in which two equal-sized rectangles differ: image1 x1 y1 image2 x2 y2 w h.
desk_differing_pixels() {
    local a="$1" ax="$2" ay="$3" b="$4" bx="$5" by="$6" w="$7" h="$8"
    paste -d' ' <(desk_pixels "$a" "$ax" "$ay" "$w" "$h") <(desk_pixels "$b" "$bx" "$by" "$w" "$h") \
        | awk '$3 != $6 { n++ } END { print n + 0 }'
}

# Columns from the rectangle's left edge of the leftmost and rightmost pixel whose colour
# is not the background colour given: "left right", or "none" when there is no such pixel.
desk_ink_columns() {
    local background="$1"
    shift
    desk_pixels "$@" | awk -v bg="$background" '
        $3 != bg { if (!seen || $1 < l) l = $1; if (!seen || $1 > r) r = $1; seen = 1 }
        END { if (seen) print l, r; else print "none" }'
}

# ---- Listening ----------------------------------------------------------------------------
# One recording of the sink's monitor runs for the whole life of the desktop (8 kHz mono,
# 16-bit, so a second is 16000 bytes). A recorder connected only for a moment can wait
# two seconds for its first samples while an idle null sink renders in large blocks; a
# recorder that stays keeps the sink rendering in small ones. A span of what was heard is
# a byte range of the file: mark the start, act, then measure from the mark.

readonly desk_sound_rate=8000

desk_sound_bytes() {
    local size
    size="$(stat -c %s "$desk_sound_file")"
    echo $((size / 2 * 2))
}

desk_start_listening() {
    desk_sound_file="$desk_work/sound/heard.$(date +%s%N).raw"
    : >"$desk_sound_file"
    echo "$desk_sound_file" >"$desk_work/sound.file"
    parec --latency-msec=20 --device="$desk_sink.monitor" --format=s16le \
        --rate=$desk_sound_rate --channels=1 >"$desk_sound_file" 2>"$desk_work/parec.log" &
    desk_recorder_pid=$!
    echo "$desk_recorder_pid" >"$desk_work/recorder.pid"
    # Steady once a tenth of a second arrives after the first samples.
    desk_poll 10 test -s "$desk_sound_file" \
        || desk_die "no samples from $desk_sink.monitor within 10 s: $(cat "$desk_work/parec.log")"
    local first
    first="$(desk_sound_bytes)"
    desk_poll 10 desk_sound_reached $((first + desk_sound_rate * 2 / 10)) \
        || desk_die "the recording of $desk_sink.monitor stalled"
}

desk_sound_reached() {
    (($(desk_sound_bytes) >= $1))
}

# Prints the position of "now" in the recording.
desk_sound_mark() {
    desk_sound_bytes
}

# Waits until the recording holds the seconds (fractions too) after the mark, then
# prints the loudness of that span: "peak loud_ms seconds", the peak of 32767, the
# milliseconds louder than 1/30 of full scale, and the length measured.
desk_sound_since() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r=$desk_sound_rate 'BEGIN { printf "%d", s * r * 2 }')"
    desk_poll "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" desk_sound_reached $((mark + bytes)) \
        || desk_die "the recording of $desk_sink.monitor stalled"
    head -c $((mark + bytes)) "$desk_sound_file" | tail -c "$bytes" | od -An -v -td2 -w2 \
        | awk -v rate=$desk_sound_rate '
            { v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v; if (v > 1092) loud++ }
            END { printf "%d %d %.1f\n", peak, loud * 1000 / rate, NR / rate }'
}

# True when the next half second holds only silence (a null sink gives true zeros).
desk_silent_now() {
    local peak rest
    read -r peak rest < <(desk_sound_since "$(desk_sound_mark)" 0.5)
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
desk_sound_segments() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r=$desk_sound_rate 'BEGIN { printf "%d", s * r * 2 }')"
    desk_poll "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" desk_sound_reached $((mark + bytes)) \
        || desk_die "the recording of $desk_sink.monitor stalled"
    head -c $((mark + bytes)) "$desk_sound_file" | tail -c "$bytes" | "$desk_hear"
}

# The segments of everything recorded since the mark, up to now.
desk_sound_segments_so_far() {
    desk_sound_segments "$1" "$(awk -v b=$(($(desk_sound_bytes) - $1)) -v r=$desk_sound_rate \
        'BEGIN { printf "%.3f", b / 2 / r }')"
}

# Waits at most the seconds until the recording since the mark holds n sounds of the kind.
desk_wait_sounds() { # kind n mark seconds
    desk_poll "$4" desk_heard_enough "$@"
}

desk_heard_enough() {
    (($(desk_sound_segments_so_far "$3" | desk_sound_count "$1") >= $2))
}

# How many of the segments above are of the kind: desk_sound_count kind < segments.
desk_sound_count() {
    awk -v k="$1" '$5 == k { n++ } END { print n + 0 }'
}
