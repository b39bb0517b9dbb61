# The session's own X server: Xvfb on a display it picks itself, with no window manager,
# so window coordinates are client coordinates.
# Sourced by scripts/lib/session.sh. Needs Xvfb.
#   TESSARA_DISPLAYS=FIRST-LAST   the X displays to take the lowest free one of
#                                 (session_start_xvfb); else the machine's lowest
# shellcheck shell=bash

[ -z "${display_sourced:-}" ] || return 0
display_sourced=yes
here_display="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/failure.sh
source "$here_display/failure.sh"
# With it environment.sh, whose private environment the display is started in.
# shellcheck source=scripts/lib/processes.sh
source "$here_display/processes.sh"

session_xvfb_pid=""

# The scratch folder, the private environment and Xvfb alone, for a program that needs a
# display and no sound; the folder is named after the word given.
session_start_display() { # [name]
    session_private_environment "${1:-session}"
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
