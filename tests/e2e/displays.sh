#!/usr/bin/env bash
# The private session's X server takes the lowest free display of TESSARA_DISPLAYS, passing
# over one that another X server holds, and a range that is none is refused with a word on
# how to write one.
#   tests/e2e/displays.sh
# Needs Xvfb and what scripts/lib/session.sh needs to start it.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
# Its fail counts the failure and goes on, in place of the session's, which stops.
# shellcheck source=tests/install/failures.sh
source "$here/../install/failures.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-displays.XXXXXX")"
holder_pid=""
finish() {
    end_process "$holder_pid"
    rm -rf "$scratch"
}
trap finish EXIT

# Three displays in a row that no X server holds, far above those the machine hands out,
# the first of them held by an X server of the test's own. Another suite on the machine
# (or in a root beside it, whose X servers share the abstract sockets but not /tmp) may
# take a display between the look and the start: then the holder ends, and the next three
# are tried.
free() { [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ]; }
holder_ready() { grep -q '[0-9]' "$scratch/held" || process_gone "$holder_pid"; }
first=""
for ((n = 400; n < 1000; n += 3)); do
    if ! free "$n" || ! free $((n + 1)) || ! free $((n + 2)); then
        continue
    fi
    : >"$scratch/held"
    Xvfb ":$n" -displayfd 3 -nolisten tcp -screen 0 64x64x24 3>"$scratch/held" >"$scratch/holder.log" 2>&1 &
    holder_pid=$!
    wait_until 20 holder_ready || { echo "FAIL Xvfb on :$n said nothing within 20 s"; exit 1; }
    if grep -q '[0-9]' "$scratch/held"; then
        first=$n
        break
    fi
    holder_pid=""
done
[ -n "$first" ] || { echo "FAIL no three free displays from 400 to 999 that an Xvfb of the test could hold: $(cat "$scratch/holder.log")"; exit 1; }

# The session's display in a child, which stops its session again; its standard error too.
session_display() { # range
    (
        # What a refused range leaves goes with the scratch folder.
        export TESSARA_DISPLAYS="$1" TMPDIR="$scratch"
        session_start_display displays
        echo "$DISPLAY"
        session_stop
        rm -rf "$session_work"
    ) 2>&1
}

range="$first-$((first + 2))"
seen="$(session_display "$range")"
# The next one up, or the last, should someone else have taken that meanwhile.
case "$seen" in
":$((first + 1))" | ":$((first + 2))") ;;
*) fail "the display of TESSARA_DISPLAYS=$range with :$first held" ":$((first + 1))" "$seen" ;;
esac

for range in "$((first + 2))-$first" "$first" "1-2-3" "next"; do
    seen="$(session_display "$range")"
    expected="session: TESSARA_DISPLAYS is \"$range\": give a range of X display numbers, FIRST-LAST (say 100-199)"
    [ "$seen" = "$expected" ] || fail "TESSARA_DISPLAYS=$range" "$expected" "$seen"
done

failures_end
echo "displays: :$first held, the session took the next of $first-$((first + 2)); ranges that are none refused"
