#!/usr/bin/env bash
# The installed game met through a screen reader's interface (AT-SPI): tests/e2e/atspi_play.py
# plays it in the private session of scripts/lib/session.sh and on the private buses of
# tests/atspi_buses.sh, and prints the tree of every window it checks. With --orca,
# tests/e2e/orca_play.py plays it with the keys alone under a real screen reader, Orca, and
# checks what Orca says. Without it, atspi_language.py also starts it with LANG set to German
# and reads its German titles and texts. Afterwards no process of the buses is left.
#   tests/e2e/atspi.sh [--orca] <installed program folder>
# The folder must be a private install: the case writes its SaveData/save.dat. Needs what
# scripts/lib/session.sh and tests/atspi_buses.sh need, and Debian's own Python with its
# AT-SPI client (scripts/packages.sh's accessibility_packages); with --orca also Orca, the
# system's where it is installed, else the copy test.sh unpacked into $TESSARA_UNPACKED, and
# what it needs (screen_reader_packages).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/cases.sh
source "$here/../../scripts/lib/cases.sh"
# shellcheck source=tests/atspi_buses.sh
source "$here/../atspi_buses.sh"

player=atspi_play.py
if [ "${1:-}" = --orca ]; then
    player=orca_play.py
    shift
fi
if [ $# -ne 1 ] || [ ! -x "$1/tessara" ]; then
    echo "usage: $0 [--orca] <folder holding the installed tessara>" >&2
    exit 2
fi
prefix="$(cd "$1" && pwd)"

# How Orca is started: the system's, or the unpacked copy with the unpacked Python modules
# it needs. In a process-id namespace of its own, where Orca, which refuses to start beside
# another Orca of the same user, sees none of those another test or a desktop runs.
orca_command() { # python
    local modules=() package unshare=(unshare --pid --fork --mount-proc --kill-child=SIGTERM)
    # Another user is mapped to itself, so that the buses still know it.
    [ "$(id -u)" -eq 0 ] || unshare=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child=SIGTERM)
    local run=("$1" "$here/orca_line_buffered.py")
    if atspi_installed orca; then
        echo "${unshare[@]}" "${run[@]}" /usr/bin/orca
        return 0
    fi
    for package in orca python3-pyatspi; do
        atspi_installed "$package" || modules+=("$TESSARA_UNPACKED/$package/usr/lib/python3/dist-packages")
    done
    if [ ! -f "$TESSARA_UNPACKED/orca/usr/bin/orca" ]; then
        echo "atspi: no Orca at $TESSARA_UNPACKED/orca; test.sh unpacks it with:" \
            "scripts/unpack_packages.sh $TESSARA_UNPACKED orca python3-pyatspi" >&2
        return 1
    fi
    echo "${unshare[@]}" env "PYTHONPATH=$(IFS=:; echo "${modules[*]}")" "${run[@]}" \
        "$TESSARA_UNPACKED/orca/usr/bin/orca"
}

player_pid=""

# The player, the buses and the registry end with the case, however it ends; the game ends
# with the session, which finds it by the id the player notes.
case_cleanup() {
    end_process "$player_pid"
    atspi_stop >/dev/null
    session_stop_game
}

case_screen_reader() {
    atspi_start "$session_work/buses" || fail "the accessibility bus" "started" "see above"
    # The session bus ends when the script does, the accessibility bus and its registry
    # right after. In the background, so that a signal ends the case at once.
    local status=0 python reader=() late=()
    python="$(atspi_python)" || fail "a Python with the AT-SPI client" "on PATH" "see above"
    if [ "$player" = orca_play.py ]; then
        # The game's bridge comes up 2 s after the game starts, after its title window has
        # taken the keyboard, as on a busy machine: Orca must hear that focus all the same.
        # The plain client meets the bridge on time.
        late=(--late 2000)
        # Words of paths without spaces, as orca_command gives them.
        # shellcheck disable=SC2207
        reader=($(orca_command "$python")) || fail "Orca" "found" "see above"
    fi
    # No byte code of the players left in the source tree.
    PYTHONDONTWRITEBYTECODE=1 timeout 300 dbus-run-session --config-file="$atspi_session_config" -- \
        "$python" "$here/../atspi_bus_name.py" "${late[@]}" \
        "$python" "$here/$player" "$prefix" "$session_work" "${reader[@]}" \
        2> >(grep -v -e '^dbus-daemon\[' >&2) &
    player_pid=$!
    wait "$player_pid" || status=$?
    player_pid=""
    if atspi_stop; then
        echo "atspi: $atspi_said"
    else
        echo "FAIL [the registry] $atspi_said"
        status=1
    fi
    if ! wait_until 10 atspi_all_ended; then
        echo "FAIL [buses ended] processes of the run's buses still running: $(atspi_processes)"
        status=1
    fi
    [ $status -eq 0 ] || fail "the game through AT-SPI" "every check passed" \
        "the game's output: $(tail -n 5 "$session_work/atspi-game.log" 2>/dev/null)"
}

# The same game in German, read by the plain client.
case_in_german() {
    player=atspi_language.py
    case_screen_reader
}

cases=(screen_reader)
[ "$player" = orca_play.py ] || cases+=(in_german)
cases_run "${player%_play.py}" 360 "${cases[@]}"
