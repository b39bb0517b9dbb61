# The game's saved-game file as the end-to-end tests and the figures write and read it:
# 1,367 lines ending in CR LF, the map's 40 × 34 cells column by column (a tile code each),
# then the month, its name, the year, the population, the funds, last year's net income and
# the stations. The game's own reader and writer are save/save_file.cpp; this is the tests'
# statement of the same format, kept apart from it on purpose so that a change to the
# game's file shows as a failing test.
# Sourced by tests/e2e/suite.sh (for run.sh, wayland.sh and package.sh) and
# scripts/figures.sh; called by tests/e2e/atspi_play.py. Needs sed and tr.
# shellcheck shell=bash

[ -z "${saved_game_sourced:-}" ] || return 0
saved_game_sourced=yes

# The map's cells, then the seven values after it in their order; the line each value is
# on, and the last line.
# shellcheck disable=SC2034 # read by the scripts that source this file
{
    readonly save_columns=40 save_rows=34
    readonly save_map_lines=$((save_columns * save_rows))
    readonly -a save_fields=(month month_name year population funds last_year_income stations)
    declare -gA save_line=()
    for save_field in "${!save_fields[@]}"; do
        save_line[${save_fields[save_field]}]=$((save_map_lines + 1 + save_field))
    done
    unset save_field
    readonly save_line
    readonly save_lines=$((save_map_lines + ${#save_fields[@]}))
}

# A number as the game writes it: a space or a minus before it, a space after.
save_number_line() {
    if (($1 < 0)); then printf -- '-%d \r\n' $((-$1)); else printf ' %d \r\n' "$1"; fi
}

# Writes a saved game: cells as "c,r=code" words (every other cell unused land), then the
# seven values after the map.
write_save() { # file "cells" month month_name year population money last_year_income stations
    local file="$1" cells="$2" c r one
    shift 2
    local -A code=()
    for one in $cells; do
        code[${one%=*}]=${one#*=}
    done
    mkdir -p "$(dirname "$file")"
    {
        for ((c = 0; c < save_columns; c++)); do
            for ((r = 0; r < save_rows; r++)); do
                save_number_line "${code[$c,$r]:-0}"
            done
        done
        save_number_line "$1"
        printf '%s\r\n' "$2"
        save_number_line "$3"
        save_number_line "$4"
        save_number_line "$5"
        save_number_line "$6"
        save_number_line "$7"
    } >"$file"
}

# Line n of a saved game without its line end, and the number on it alone.
line_of() { # file n
    sed -n "$2p" "$1" | tr -d '\r'
}
value_of() { # file n
    line_of "$1" "$2" | tr -d ' '
}

# The line of map cell (c, r).
cell_line() { # c r
    echo $((1 + save_rows * $1 + $2))
}

# The number saved for one of save_fields.
saved_value() { # file field
    value_of "$1" "${save_line[$2]}"
}
