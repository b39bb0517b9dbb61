# Processes of the private session: waiting for a condition with a limit, ending a process
# we started and waiting for it, the game's own process with its log, and counting how
# often a process's threads woke.
# Sourced by scripts/lib/session.sh's other parts. Needs awk and date.
# shellcheck shell=bash

[ -z "${processes_sourced:-}" ] || return 0
processes_sourced=yes
here_processes="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/environment.sh
source "$here_processes/environment.sh"

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# How long the game may take to answer a click, a key, a load or a sound it plays on a
# busy machine. A wait for what it shows or sounds ends as soon as that is there, so only a
# failing run waits this long.
# How long the game may take to start and show its title window: a first start on a cold
# machine builds font caches, and joins the accessibility bus where there is one. Other
# waits are stated where they are: for a server to start, for a sound to end, for months to
# pass in the game.
# shellcheck disable=SC2034 # read by the scripts that source this file
readonly answer_s=20 start_s=30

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

# Voluntary context switches of each live thread, as "thread count name" lines: each is the
# thread going to sleep until something wakes it, so one a wake-up. A thread put off by a
# busy machine is not counted.
switches() {
    local task name
    for task in /proc/"$1"/task/*; do
        name="$(tr ' ' '_' <"$task/comm" 2>/dev/null)" || continue
        awk -v t="${task##*/}" -v name="$name" '/^voluntary_ctxt_switches/ { n += $2 } END { print t, n + 0, name }' \
            "$task/status" 2>/dev/null
    done
}

# The change between two lists of "thread count" lines: the change of each thread in
# both, all of a thread new in the second (one that ended in between loses its last few).
changes_between() { # first second
    awk 'NR == FNR { was[$1] = $2; next } { n += $2 - ($1 in was ? was[$1] : 0) } END { print n + 0 }' \
        <(echo "$1") <(echo "$2")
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

# Ends the process whose id a file holds if it still runs the named program.
end_recorded_process() { # file program
    local pid
    pid="$(cat "$1" 2>/dev/null || true)"
    if [ -n "$pid" ] && grep -q "$2" "/proc/$pid/cmdline" 2>/dev/null; then
        end_process "$pid"
    fi
}

session_game_pid=""
session_game_log=""

# Starts a program on the X server as the session's game: its id and its output's log are
# noted in the scratch folder, and session_stop ends it. Words before the program change
# its environment as env's do: VAR=value (PULSE_SERVER=unix:/nowhere, or another
# QT_QPA_PLATFORM) and -u VAR, which takes VAR away.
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
