#!/usr/bin/env bash
# Makes docs/screenshot.png: builds and installs the game, starts it in a private session
# (scripts/lib/session.sh: its own Xvfb and sound server), builds a little town with the
# pointer the way a player would, lets two months pass and grabs the main window in March
# 2005.
#   scripts/screenshot.sh [output.png]      (default docs/screenshot.png)
#   BUILD=/some/dir scripts/screenshot.sh   builds there instead of build/screenshot
# Installs what it needs with scripts/ensure_packages.sh (the build's and the end-to-end
# tests' lists of scripts/packages.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${e2e_packages[@]}"
# shellcheck source=scripts/lib/windows.sh
source "$here/scripts/lib/windows.sh"

output="$(realpath -m "${1:-$here/docs/screenshot.png}")"
build="${BUILD:-$here/build/screenshot}"
prefix="$build/screenshot-install"
# The machine is shared: a build here takes no more than its share of it.
jobs="$(($(nproc) < 8 ? $(nproc) : 8))"

nice cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTESSARA_BUILD_BENCH=OFF >/dev/null
nice cmake --build "$build" --target tessara tessara_sounds tessara_icons -j"$jobs" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

# The palette slot of each tile the town is built of.
declare -A slot_of=(
    [park]=1 [bend_up_right]=2 [bend_up_left]=3 [bend_down_right]=4 [bend_down_left]=5
    [road_down]=6 [road_across]=7 [house1]=8 [house2]=9 [police]=10 [fire]=11
    [tower1]=12 [tower2]=13 [tower4]=15 [tower5]=16
)

# The month steps come every 3 s. Each look at the date label counts a change from the
# look before; looks come far more often than the steps, so none is missed.
months_passed=0
date_seen=""
look_at_date() {
    local now
    main_shot date
    now="$(shot_pixels "$screen" "${date_box[@]}" | md5sum)"
    [ -z "$date_seen" ] || [ "$now" = "$date_seen" ] || months_passed=$((months_passed + 1))
    date_seen="$now"
}
march_shown() {
    look_at_date
    ((months_passed >= 2))
}

# Chooses a tile and builds it in every cell given, in one pointer run: a cell is "c,r", or
# "c0-c1,r0-r1" for every cell of that block. Press and release rather than xdotool's
# click, which holds the button for 100 ms.
build() { # tile cell...
    local slot="${slot_of[$1]}" cells columns rows c r
    shift
    local -a moves=(mousemove --window "$main" "$(slot_mid_x "$slot")" "$(slot_mid_y "$slot")" mousedown 1 mouseup 1)
    for cells in "$@"; do
        IFS=, read -r columns rows <<<"$cells"
        for ((c = ${columns%-*}; c <= ${columns#*-}; c++)); do
            for ((r = ${rows%-*}; r <= ${rows#*-}; r++)); do
                moves+=(mousemove --window "$main" "$(cell_mid_x "$c")" "$(cell_mid_y "$r")" mousedown 1 mouseup 1)
            done
        done
    done
    xdotool "${moves[@]}"
    look_at_date
}

trap 'session_stop; rm -rf "$session_work"' EXIT
session_start
open_main_window "$prefix"
wait_funds_shown
look_at_date

# A ring road with a main street across it, houses along the street, the two stations, three
# towers and a park: $19,850 of the $20,000 a new city has.
build road_across 10-28,8 10-28,22 10-28,15
build road_down 9,9-21 29,9-21
build bend_down_right 9,8
build bend_down_left 29,8
build bend_up_right 9,22
build bend_up_left 29,22
build house1 11,14 15,14 13,16
build house2 13,14 17,14 11,16 15,16
build police 20,12
build fire 20,17
build tower1 23,11
build tower4 26,11
build tower5 24,17
build park 10-14,18-21
# The pointer rests on a house, so the palette names it.
window_point "$main" "$(cell_mid_x 13)" "$(cell_mid_y 14)"

# The clicks are handled in order: once the last park shows, the town is built. March
# comes 6 s after the main window opened, June's headlines at 15 s.
wait_until "$answer_s" cell_built 14 21 || session_die "the last park was not built"
wait_until 20 march_shown || session_die "the date did not reach March"
window_absent "$headlines_title" "$headlines_w" "$headlines_h" || session_die "the headlines opened: too slow"
shot="$(window_shot "$main" "$main_w" "$main_h" town)"
shot_all "$grey" "$shot" "${status_end_box[@]}" && session_die "the status line is showing: a purchase was refused"

mkdir -p "$(dirname "$output")"
convert "$shot" -strip -define png:exclude-chunks=date,time "$output"
echo "Wrote $output"
