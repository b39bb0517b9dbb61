# The private session the end-to-end tests and the figures play the installed game in, put
# together from its parts, each a file beside this one:
#   failure.sh       fail and session_die: what went wrong, and stopping
#   processes.sh     waiting for a condition, ending a process, the game's process
#   environment.sh   the scratch folder that every variable a program could reach points into
#   display.sh       its own X server (Xvfb)
#   sound_server.sh  its own sound server (PulseAudio, or PipeWire with its pulse server)
#   listening.sh     one recording of the speakers, and what was heard in it
# This file starts and stops them all, restarts the sound server and takes over what a
# case's subshell left running.
# Sourced by tests/e2e/run.sh, wayland.sh, atspi.sh and package.sh (through
# scripts/lib/cases.sh), tests/accessibility_bus.sh (the X server alone), scripts/figures.sh
# and scripts/screenshot.sh (through scripts/lib/windows.sh). Needs what its parts need: the
# lists in scripts/packages.sh.
# shellcheck shell=bash

[ -z "${session_sourced:-}" ] || return 0
session_sourced=yes
here_session="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/display.sh
source "$here_session/display.sh"
# shellcheck source=scripts/lib/listening.sh
source "$here_session/listening.sh"

# Starts Xvfb and a sound server in a fresh scratch folder, and the recording. No user's
# display, sound server, home or session bus is touched: everything the game could reach
# points into the folder, and nothing started here may reach a D-Bus, the session's or the
# system's.
session_start() {
    session_start_display session
    session_find_hear
    session_server="$(session_sound_server)" || session_die "$session_server"
    session_prepare_server
    if [ "$session_server" = pipewire ]; then
        session_start_pipewire
    fi
    session_start_pulse
    session_start_listening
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
