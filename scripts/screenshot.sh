#!/usr/bin/env bash
# Makes docs/screenshot.png: builds and installs the game, starts it under a private Xvfb
# and sound server (scripts/lib/session.sh), builds a little town with the pointer
# the way a player would, lets a couple of months pass and grabs the 589 × 480 main window.
#   scripts/screenshot.sh [output.png]      (default docs/screenshot.png)
#   BUILD=/some/dir scripts/screenshot.sh   builds there instead of build/screenshot
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${e2e_packages[@]}"
# shellcheck source=scripts/lib/session.sh
source "$here/scripts/lib/session.sh"

output="$(realpath -m "${1:-$here/docs/screenshot.png}")"
build="${BUILD:-$here/build/screenshot}"
prefix="$build/screenshot-install"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTESSARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tessara tessara_sounds tessara_icons -j"$(nproc)" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

trap 'desk_stop; rm -rf "$desk_work"' EXIT
desk_start
desk_start_game "$prefix"
desk_wait_window 20 Tessara 442 198 || desk_die "no title window"
desk_click "$desk_found" 336 132
desk_wait_window 10 Tessara 589 480 || desk_die "no main window"
main="$desk_found"
sleep 0.5

# Palette slots by tile code: the centre of each picture, in main-window pixels.
declare -A slot=(
    [park]="534 198" [bend_up_right]="550 198" [bend_up_left]="566 198" [bend_down_left]="534 214"
    [road_down]="550 214" [road_across]="566 214" [bend_down_right]="550 230"
    [house1]="542 262" [house2]="558 262" [police]="565 325" [fire]="565 357"
    [tower1]="533 325" [tower2]="533 357" [tower4]="533 389" [tower5]="533 421"
)

# Chooses a tile and builds it in every cell given as "c,r" words, in one pointer run.
build() {
    local tile="$1" cell
    shift
    # Press and release rather than xdotool's click, which holds the button for 100 ms.
    local -a at
    read -r -a at <<<"${slot[$tile]}"
    local -a moves=(mousemove --window "$main" "${at[@]}" mousedown 1 mouseup 1)
    for cell in "$@"; do
        moves+=(mousemove --window "$main" $((13 * ${cell%,*} + 6)) $((24 + 13 * ${cell#*,} + 6))
            mousedown 1 mouseup 1)
    done
    xdotool "${moves[@]}"
    sleep 0.1
}

cells() { # c0 c1 r0 r1: every cell of the block
    local c r
    for ((c = $1; c <= $2; c++)); do
        for ((r = $3; r <= $4; r++)); do
            echo "$c,$r"
        done
    done
}

# A ring road with a main street across it, houses along the street, the two stations, three
# towers and a park: $19,850 of the $20,000 a new city has.
# shellcheck disable=SC2046
{
    build road_across $(cells 10 28 8 8) $(cells 10 28 22 22) $(cells 10 28 15 15)
    build road_down $(cells 9 9 9 21) $(cells 29 29 9 21)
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
    build park $(cells 10 14 18 21)
}
# The pointer rests on a house, so the palette names it.
desk_point "$main" $((13 * 13 + 6)) $((24 + 13 * 14 + 6))

# A month or two pass; June's headlines would open over the map at about 15 s.
sleep 4
desk_no_window "Tessara - The Headlines" 312 228 || desk_die "the headlines opened: too slow"
shot="$(desk_shot "$main" 589 480 town)"
desk_all '#808080' "$shot" 300 24 209 17 && desk_die "the status line is showing: a purchase was refused"

mkdir -p "$(dirname "$output")"
convert "$shot" -strip -define png:exclude-chunks=date,time "$output"
echo "Wrote $output"
