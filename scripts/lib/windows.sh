# The game's windows on the private session's X server: their titles and sizes, where the
# controls and texts the scripts click or read lie in them, and how to find, click and
# photograph them and read a screenshot's pixels. The places are the game's own layout
# (the tables at the top of ui/form1.cpp, ui/form2.cpp, reports/year_end_window.cpp and
# reports/headlines_window.cpp): a window laid out anew is changed here, once.
# Sourced by tests/e2e/run.sh, wayland.sh and package.sh, scripts/figures.sh and
# scripts/screenshot.sh; sources scripts/lib/session.sh (wait_until, answer_s, the game's
# process, the scratch folder). Needs xdotool and ImageMagick (import, convert). Reports a
# failure through scripts/lib/failure.sh's fail.
#   main     the main window's id, set by open_main_window
#   screen   the latest screenshot of the main window, set by main_shot
# shellcheck shell=bash

[ -z "${windows_sourced:-}" ] || return 0
windows_sourced=yes
here_windows="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here_windows/session.sh"

# ---- Where things are, in pixels of each window's client area --------------------------

# Read by the scripts that source this file.
# shellcheck disable=SC2034
{
    readonly game_title=Tessara green='#008000' grey='#808080'
    # The title window and its "Start Game >>".
    readonly title_w=442 title_h=198
    readonly -a start_game_at=(336 132)
    # Inside the logo, and the label beside it that names the game.
    readonly -a logo_box=(9 17 220 165) title_label_box=(240 16 193 25)
    # The main window: the map of 13-pixel cells, the three commands on the top bar.
    readonly main_w=589 main_h=480
    readonly map_x=0 map_y=24 map_w=509 map_h=433 cell=13
    readonly -a load_at=(40 16) save_at=(124 16) exit_at=(204 16)
    # The top bar right of the commands, and the bottom bar above the date.
    readonly -a top_bar_box=(248 0 341 24) bottom_bar_box=(0 457 200 7)
    # The funds label without Line2 on its left edge, and the other two bottom-bar texts;
    # TT, which names what the pointer or the cursor is on; the status line's right part,
    # which its message never reaches, over the top of the map.
    readonly -a funds_box=(410 464 175 16) date_box=(0 464 193 16) population_box=(290 464 110 16)
    readonly -a tile_box=(512 40 73 17) status_end_box=(300 24 209 17)
    # The reports and their "Continue Game".
    readonly year_end_title='Tessara - End of Year' year_end_w=249 year_end_h=302
    readonly -a year_end_continue_at=(124 280)
    readonly headlines_title='Tessara - The Headlines' headlines_w=312 headlines_h=228
    readonly -a headlines_continue_at=(156 208)
}

# Palette slot i (tile code i): the top-left corner of its picture while no slot is chosen,
# and the picture's size.
slot_x=() slot_y=() slot_w=() slot_h=()
while read -r code x y w h; do
    slot_x[code]=$x slot_y[code]=$y slot_w[code]=$w slot_h[code]=$h
done <<'SLOTS'
1  528 192 13 13
2  544 192 13 13
3  560 192 13 13
4  544 224 13 13
5  528 208 13 13
6  544 208 13 13
7  560 208 13 13
8  536 256 13 14
9  552 256 13 13
10 552 312 26 27
11 552 344 26 27
12 520 312 26 27
13 520 344 26 27
14 552 376 26 27
15 520 376 26 26
16 520 408 26 27
17 552 408 26 27
SLOTS
readonly slot_x slot_y slot_w slot_h

# The top-left corner of map cell (c, r), and its middle, in main-window pixels.
cell_x() { echo $((map_x + cell * $1)); }
cell_y() { echo $((map_y + cell * $1)); }
cell_mid_x() { echo $((map_x + cell * $1 + cell / 2)); }
cell_mid_y() { echo $((map_y + cell * $1 + cell / 2)); }
# The middle of palette slot i's picture.
slot_mid_x() { echo $((slot_x[$1] + slot_w[$1] / 2)); }
slot_mid_y() { echo $((slot_y[$1] + slot_h[$1] / 2)); }

# ---- Finding, clicking and photographing windows ------------------------------------------

# Prints the id of the visible window with exactly this title and size, if there is one.
# xdotool's own name match ignores case, so the title is compared again here.
window_id() {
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

# Waits at most the seconds for such a window and sets window_found to its id.
window_wait() {
    local seconds="$1"
    shift
    window_found=""
    wait_until "$seconds" window_find "$@"
}

window_find() {
    # Read by the scripts that source this file.
    # shellcheck disable=SC2034
    window_found="$(window_id "$@")"
}

window_absent() {
    ! window_id "$@" >/dev/null
}

# Moves the pointer to (x, y) of the window, then presses and releases the left button. The
# server handles the requests in order, so the press lands where the pointer went; --sync
# would hang when the pointer is already there.
window_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

window_point() {
    xdotool mousemove --window "$1" "$2" "$3"
}

# Saves what the screen shows of the window (width × height from its top-left corner) as
# <name>.png and prints the file name. The screen, not the window, is what a player sees:
# another window lying over it shows.
window_shot() {
    # The eval sets all six of xdotool's names; they are declared to keep them local.
    # shellcheck disable=SC2034
    local window="$1" width="$2" height="$3" name="$4" X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local file="$session_work/shots/$name.png"
    import -window root -crop "${width}x${height}+${X}+${Y}" +repage "$file"
    echo "$file"
}

# The pixels of a rectangle of an image as lines "x y #rrggbb", x and y from its corner.
shot_pixels() {
    local image="$1" x="$2" y="$3" w="$4" h="$5"
    convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -depth 8 txt:- \
        | awk 'NR > 1 { split($1, at, /[,:]/); print at[1], at[2], tolower($3) }'
}

# The distinct colours of a rectangle, as #rrggbb, on one line, sorted.
shot_colours() {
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
shot_all() {
    local colour="$1"
    shift
    [ "$(shot_colours "$@")" = "$colour" ]
}

# Number of pixels in which two equal-sized rectangles differ: image1 x1 y1 image2 x2 y2 w h.
shot_differing_pixels() {
    local a="$1" ax="$2" ay="$3" b="$4" bx="$5" by="$6" w="$7" h="$8"
    paste -d' ' <(shot_pixels "$a" "$ax" "$ay" "$w" "$h") <(shot_pixels "$b" "$bx" "$by" "$w" "$h") \
        | awk '$3 != $6 { n++ } END { print n + 0 }'
}

# Columns from the rectangle's left edge of the leftmost and rightmost pixel whose colour
# is not the background colour given: "left right", or "none" when there is no such pixel.
shot_ink_columns() {
    local background="$1"
    shift
    shot_pixels "$@" | awk -v bg="$background" '
        $3 != bg { if (!seen || $1 < l) l = $1; if (!seen || $1 > r) r = $1; seen = 1 }
        END { if (seen) print l, r; else print "none" }'
}


# ---- The game's own windows -----------------------------------------------------------------

main=""
screen=""

# Starts the game (session_start_game's words: VAR=value... folder) and plays "Start Game
# >>" on its title window; sets main to the main window.
open_main_window() {
    session_start_game "$@"
    wait_title_window
    window_click "$window_found" "${start_game_at[@]}"
    window_wait "$answer_s" "$game_title" "$main_w" "$main_h" \
        || fail "Start Game >>" "the main window, ${main_w}x${main_h}, within $answer_s s" \
            "none; the game said: $(tail -n 5 "$session_game_log")"
    main="$window_found"
}

# Waits for the title window of the game just started; sets window_found to it.
wait_title_window() {
    window_wait "$start_s" "$game_title" "$title_w" "$title_h" \
        || fail "title window" "a window \"$game_title\" of ${title_w}x${title_h} within $start_s s" \
            "none; the game said: $(tail -n 5 "$session_game_log")"
}

# Photographs the main window as <case>.<name>.png into screen.
main_shot() {
    screen="$(window_shot "$main" "$main_w" "$main_h" "${case_name:-main}.$1")"
}

# The funds label shows something once the start-up funding has run: only then can a
# purchase be paid for. Leaves that screenshot in screen.
funds_shown() {
    main_shot funds
    [ "$(shot_ink_columns "$grey" "$screen" "${funds_box[@]}")" != none ]
}
wait_funds_shown() {
    wait_until "$answer_s" funds_shown \
        || fail "funds label" "text in the funds label within $answer_s s" "an empty label"
}

# Cell (c, r) of the screenshot in screen, seen as a w × h block, is all unused land.
cell_green() { # c r [w h]
    shot_all "$green" "$screen" "$(cell_x "$1")" "$(cell_y "$2")" "${3:-$cell}" "${4:-$cell}"
}

# A new screenshot shows cell (c, r), seen as a w × h block, no longer all unused land.
cell_built() { # c r [w h]
    main_shot "built.$1.$2"
    ! cell_green "$@"
}

# Clicks the middle of map cell (c, r), or of palette slot i, in the main window.
click_cell() { window_click "$main" "$(cell_mid_x "$1")" "$(cell_mid_y "$2")"; }
choose_slot() { window_click "$main" "$(slot_mid_x "$1")" "$(slot_mid_y "$1")"; }

# Clicks "Exit Game" and expects the game to end by itself, with exit code 0.
exit_game() { # what
    window_click "$main" "${exit_at[@]}"
    session_wait_game_exit "$answer_s" \
        || fail "$1" "the game ended within $answer_s s" "$session_game_exit"
    [ "$session_game_exit" = 0 ] \
        || fail "$1: exit code" 0 "$session_game_exit: $(tail -n 3 "$session_game_log")"
}
