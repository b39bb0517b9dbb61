#!/usr/bin/env bash
# End-to-end tests of the installed game, played the way a player meets it: real pointer
# and key events on a private X server, what the screen shows, what the speakers carry and
# what lands in the saved-game file. Each case is a function case_<name>; what a case waits
# for is a function beside it, which only wait_until calls.
#   tests/e2e/run.sh <installed program folder> [case... | sound]
# The folder must be a private install: the suite writes its SaveData/save.dat. Needs what
# scripts/lib/session.sh and windows.sh need, and sox for the sound files a case writes.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/suite.sh
source "$here/suite.sh"

# The cases of what the game plays and how it holds the sound server, which the suite runs
# on both servers (the word "sound" names them all).
sound_cases=(every_purchase_heard traffic_cuts_a_beep broken_beep_file sound_server_restart
    no_audio_server sound_connection_lifetime sound_heard_whole cut_off_where_the_sink_runs_ahead
    cut_off_against_reference)
all_cases=(new_city load_and_refuse reports latin1_folder keyboard_only timings silent_wakeups
    "${sound_cases[@]}")
suite_arguments "$@"
for k in "${!chosen_cases[@]}"; do
    [ "${chosen_cases[$k]}" != sound ] || chosen_cases[k]="${sound_cases[*]}"
done
read -r -a chosen_cases <<<"${chosen_cases[*]}"

# ---- What the player sees ---------------------------------------------------------------

# Starts the game from its folder, or from the copy a case made (folder), and plays "Start
# Game >>"; sets main.
start_game() {
    open_main_window "$@" "${folder:-$prefix}"
}

# Pixels in which cell (c, r) of screenshot a, seen as a w×h block, differs from the
# picture of palette slot i in screenshot b, starting at (dx, dy) inside the picture.
cell_vs_slot() { # a c r b i dx dy w h
    shot_differing_pixels "$1" "$(cell_x "$2")" "$(cell_y "$3")" \
        "$4" $((slot_x[$5] + $6)) $((slot_y[$5] + $7)) "$8" "$9"
}

expect_cell_shows() { # what c r i: cell shows the whole picture of slot i (at most 26x26)
    local w=${slot_w[$4]} h=${slot_h[$4]}
    ((h > 26)) && h=26
    local diff
    diff="$(cell_vs_slot "$screen" "$2" "$3" "$reference" "$4" 0 0 "$w" "$h")"
    check_eq "$1: pixels of cell ($2,$3) unlike the palette picture of tile $4" 0 "$diff"
}

# A new screenshot's funds label is unlike (or like) the one in the screenshot given, which
# the new one must not overwrite.
funds_unlike() { # screenshot
    main_shot funds_changed
    [ "$(shot_differing_pixels "$1" "${funds_box[@]:0:2}" "$screen" "${funds_box[@]}")" != 0 ]
}
funds_like() { # screenshot
    main_shot funds_back
    [ "$(shot_differing_pixels "$1" "${funds_box[@]:0:2}" "$screen" "${funds_box[@]}")" = 0 ]
}

# The grey status line shows over the top of the map.
status_shown() {
    main_shot "status.$(now_ms)"
    shot_all "$grey" "$screen" "${status_end_box[@]}"
}

# Waits for half a second of silence on the speakers.
wait_quiet() {
    wait_until 30 silent_now || fail "quiet before listening" \
        "the speakers silent within 30 s (the traffic sound lasts 5 s)" "sound going on"
}

silent() { # what mark seconds
    local peak loud length
    read -r peak loud length < <(sound_since "$2" "$3")
    [ -n "$peak" ] || fail "$1" "a recording of the speakers" "none: the recording stalled"
    ((peak < 30)) || fail "$1" "silence on the speakers" "peak $peak of 32767, $loud ms loud in ${length} s"
}

# The sounds heard since the mark, one a line (see sound_segments), on one line.
heard_list() {
    sound_segments_so_far "$1" | awk '{ printf "%s%s at %d ms (%d ms)", (NR > 1 ? ", " : ""), $5, $1, $2 } END { if (!NR) printf "nothing" }'
}

# The game's clients on the sound server, as "#index application.name" lines: a client is
# the game's when the server knows it by the game's process id.
game_clients() {
    pactl list clients 2>/dev/null | awk -v pid="$session_game_pid" '
        /^Client #/ { index_ = $2 }
        /application\.name = / { name = $0; sub(/^[^"]*"/, "", name); sub(/"$/, "", name) }
        /application\.process\.id = / { p = $0; gsub(/[^0-9]/, "", p); if (p == pid) print index_, name }'
}
game_connected() { [ -n "$(game_clients)" ]; }
# The game's streams on the sound server, one line each.
game_streams() {
    pactl list sink-inputs 2>/dev/null | awk -v pid="$session_game_pid" '
        /^Sink Input #/ { index_ = $3 }
        /application\.process\.id = / { p = $0; gsub(/[^0-9]/, "", p); if (p == pid) print index_ }'
}
game_stream_gone() { [ -z "$(game_streams)" ]; }
# A property of the game's clients or streams (clients or sink-inputs) as the server shows
# it, once for each that has it.
game_property() { # clients|sink-inputs name
    pactl list "$1" 2>/dev/null | awk -v pid="$session_game_pid" -v key="$2" '
        /^(Client|Sink Input) #/ { if (mine && value != "") print value; mine = 0; value = "" }
        /application\.process\.id = / { p = $0; gsub(/[^0-9]/, "", p); mine = p == pid }
        $1 == key && $2 == "=" { value = $0; sub(/^[^"]*"/, "", value); sub(/"$/, "", value) }
        END { if (mine && value != "") print value }' | sort -u
}
game_disconnected() { [ -z "$(game_clients)" ]; }

# The position in the recording the seconds after the mark.
mark_plus() { echo $(($1 + $(awk -v s="$2" -v r="$sound_rate" 'BEGIN { printf "%d", s * r }') * 2)); }

# A copy of the installed program folder whose sound file is replaced; prints the folder.
folder_with_beep() { # name command-writing-the-file...
    local copy="$session_work/$1"
    shift
    cp -a "$prefix" "$copy"
    rm -f "$copy/SaveData/save.dat"
    "$@" "$copy/Sound/Beep.wav"
    echo "$copy"
}

# Clicks "Exit Game" and expects the program to end at once, cleanly. The time runs from
# when the click has been sent, so a slow start of xdotool does not count.
exit_at_once() { # what
    local clicked took
    window_click "$main" "${exit_at[@]}"
    clicked="$(now_ms)"
    session_wait_game_exit 5 || fail "$1" "the game ended within 5 s of Exit Game" "$session_game_exit"
    took=$(($(now_ms) - clicked))
    ((took <= 1000)) || fail "$1" "the game ended at once on Exit Game (within 1 s)" "after $took ms"
    check_eq "$1: exit code" 0 "$session_game_exit"
}

# ---- The saved-game file ----------------------------------------------------------------

readonly -a month_names=(x January February March April May June July August September October November December)

# Clicks "Save Game" and waits for the new file; the game writes it whole or not at all.
save_now() {
    rm -f "$save_file"
    window_click "$main" "${save_at[@]}"
    wait_until "$answer_s" test -s "$save_file" || fail "Save Game" "$save_file written within $answer_s s" "no file"
}

# Month and month name agree, within the months given.
expect_month() { # file allowed_months...
    local file="$1" month name
    shift
    month="$(saved_value "$file" month)"
    name="$(line_of "$file" "${save_line[month_name]}")"
    [[ " $* " == *" $month "* ]] || fail "saved month" "one of: $*" "$month"
    check_eq "saved month name of month $month" "${month_names[$month]}" "$name"
}

# ---- The cases --------------------------------------------------------------------------

# The first screenshot with the funds may precede the rest of the first picture.
new_city_shown() {
    main_shot new_city
    shot_all "$green" "$screen" "$map_x" "$map_y" "$map_w" "$map_h" \
        && shot_all "$grey" "$screen" "${top_bar_box[@]}" && shot_all "$grey" "$screen" "${bottom_bar_box[@]}"
}

# The title window, "Start Game >>", the new city's look, the traffic sound, two purchases
# with their beep, "Save Game" and "Exit Game".
case_new_city() {
    session_start_game "$prefix"
    wait_title_window
    local title="$window_found" shot
    shot="$(window_shot "$title" "$title_w" "$title_h" title)"
    local logo_colours
    logo_colours="$(convert "$shot" -crop "${logo_box[2]}x${logo_box[3]}+${logo_box[0]}+${logo_box[1]}" +repage \
        -format %k info:)"
    ((logo_colours > 50)) || fail "title picture" "a colour picture at (8,16)" "$logo_colours colours"

    # The traffic sound comes about a second after the main window opens.
    local traffic_mark
    traffic_mark="$(sound_mark)"
    window_click "$title" "${start_game_at[@]}"
    window_wait "$answer_s" "$game_title" "$main_w" "$main_h" \
        || fail "Start Game >>" "the main window, ${main_w}x${main_h}, within $answer_s s" "none"
    main="$window_found"
    wait_until "$answer_s" window_absent "$game_title" "$title_w" "$title_h" \
        || fail "Start Game >>" "the title window closed" "still open"
    wait_funds_shown
    wait_until "$answer_s" new_city_shown
    shot_all "$green" "$screen" "$map_x" "$map_y" "$map_w" "$map_h" \
        || fail "new map" "the whole map $green" "$(shot_colours "$screen" "$map_x" "$map_y" "$map_w" "$map_h")"
    shot_all "$grey" "$screen" "${top_bar_box[@]}" \
        || fail "top bar" "$grey right of the commands" "$(shot_colours "$screen" "${top_bar_box[@]}")"
    shot_all "$grey" "$screen" "${bottom_bar_box[@]}" \
        || fail "bottom bar" "$grey above the date" "$(shot_colours "$screen" "${bottom_bar_box[@]}")"
    [ "$(shot_ink_columns "$grey" "$screen" "${population_box[@]}")" = none ] \
        || fail "population label" "empty in a new game" "text in it"
    reference="$screen"
    wait_sounds traffic 1 "$traffic_mark" 20 \
        || fail "traffic sound after Start Game >>" "the traffic sound" "$(heard_list "$traffic_mark")"

    # A house in cell (7,4): charged, drawn, beeped.
    wait_quiet
    choose_slot 8
    main_shot before_house
    local before="$screen"
    local beep_mark
    beep_mark="$(sound_mark)"
    click_cell 7 4
    wait_until "$answer_s" cell_built 7 4 13 14 || fail "house purchase" "cell (7,4) built within $answer_s s" "still green"
    expect_cell_shows "house purchase" 7 4 8
    wait_until "$answer_s" funds_unlike "$before" || fail "house purchase" "the funds label changed within $answer_s s" "the same pixels"
    [ "$(shot_ink_columns "$grey" "$screen" "${population_box[@]}")" != none ] \
        || fail "house purchase" "the population label showing the new inhabitants" "an empty label"
    wait_sounds beep 1 "$beep_mark" "$answer_s" || fail "beep of a purchase" "a beep" "$(heard_list "$beep_mark")"

    # A park in cell (3,2).
    choose_slot 1
    click_cell 3 2
    wait_until "$answer_s" cell_built 3 2 || fail "park purchase" "cell (3,2) built within $answer_s s" "still green"
    expect_cell_shows "park purchase" 3 2 1

    # The saved game holds exactly that city.
    save_now
    local lines crs lfs
    lines="$(wc -l <"$save_file")"
    crs="$(tr -cd '\r' <"$save_file" | wc -c)"
    lfs="$(grep -c $'\r$' "$save_file")"
    check_eq "saved lines" "$save_lines" "$lines"
    check_eq "saved CR LF line ends (CRs, lines ending in CR)" "$save_lines $save_lines" "$crs $lfs"
    check_eq "last byte of the file" 0a "$(tail -c 1 "$save_file" | od -An -tx1 | tr -d ' ')"
    check_eq "line of cell (3,2)" " 1 " "$(line_of "$save_file" "$(cell_line 3 2)")"
    check_eq "line of cell (7,4)" " 8 " "$(line_of "$save_file" "$(cell_line 7 4)")"
    local built
    built="$(sed -n "1,${save_map_lines}p" "$save_file" | tr -d '\r' | grep -vc '^ 0 $')"
    check_eq "built cells in the file" 2 "$built"
    local year population money
    year="$(saved_value "$save_file" year)"
    population="$(saved_value "$save_file" population)"
    money="$(saved_value "$save_file" funds)"
    ((population >= 0 && population <= 20)) || fail "saved population" "0 to 20 from one house" "$population"
    # A run slow enough to reach the year end has been paid $6 an inhabitant.
    local expected_money=$((20000 - 1000 - 50))
    [ "$year" = 2006 ] && expected_money=$((expected_money + 6 * population))
    check_eq "saved funds after a house and a park in year $year" "$expected_money" "$money"
    check_eq "saved stations" 0 "$(saved_value "$save_file" stations)"
    [ "$year" = 2005 ] && expect_month "$save_file" 1 2 3 4 5 6 7 8 9 10 11 12

    exit_game "Exit Game"
}

# A new screenshot's funds are narrower than before the load (old_ink, the caller's), and
# their columns in new_ink.
loaded_funds() {
    main_shot funds_loaded
    read -r -a new_ink < <(shot_ink_columns "$grey" "$screen" "${funds_box[@]}")
    [ "${new_ink[0]}" != none ] && ((new_ink[1] - new_ink[0] < old_ink[1] - old_ink[0]))
}

# Each look at the status line is a screenshot from taken_ms to now: what it shows was on
# the screen at some moment in between. The caller's shown_to and gone_by note the last
# look that saw the line and the end of the first that saw it gone.
look() {
    taken_ms="$(now_ms)"
    main_shot "refused.$taken_ms"
}
refusal_shown() {
    look
    shot_all "$grey" "$screen" "${status_end_box[@]}"
}
refusal_gone() {
    look
    if shot_all "$green" "$screen" "${status_end_box[@]}"; then
        gone_by="$(now_ms)"
    else
        shown_to="$taken_ms"
        return 1
    fi
}

# "Load Game" of a city made by hand, then a purchase the funds cannot pay for.
case_load_and_refuse() {
    # A corporate tower with a road over its lower right quarter, a park and two roads;
    # $123 in the bank.
    write_save "$save_file" "4,4=12 5,5=7 10,3=1 1,3=6 1,4=6" 7 July 2010 42 123 -96 2
    local handmade="$session_work/handmade.dat"
    cp "$save_file" "$handmade"
    start_game
    wait_funds_shown
    local before="$screen"
    shot_all "$green" "$screen" 0 "$(cell_y 3)" $((cell * 12)) $((cell * 3)) \
        || fail "before the load" "no buildings yet" "$(shot_colours "$screen" 0 "$(cell_y 3)" 156 39)"

    window_click "$main" "${load_at[@]}"
    wait_until "$answer_s" cell_built 4 4 || fail "Load Game" "the tower drawn in cell (4,4) within $answer_s s" "still green"
    reference="$screen"
    # The tower shows whole but for the quarter under the road, which was drawn later.
    local quarter
    for quarter in "4 4 0 0" "5 4 13 0" "4 5 0 13"; do
        read -r c r dx dy <<<"$quarter"
        check_eq "loaded tower: pixels of cell ($c,$r) unlike its part of the tower" 0 \
            "$(cell_vs_slot "$screen" "$c" "$r" "$screen" 12 "$dx" "$dy" 13 13)"
    done
    expect_cell_shows "loaded road over the tower" 5 5 7
    expect_cell_shows "loaded park" 10 3 1
    expect_cell_shows "loaded road" 1 3 6
    expect_cell_shows "loaded road" 1 4 6

    # The bottom bar: $123 is narrower than $20000, right-aligned on the same edge; the
    # date has changed and the population is shown.
    local old_ink new_ink
    read -r -a old_ink < <(shot_ink_columns "$grey" "$before" "${funds_box[@]}")
    wait_until "$answer_s" loaded_funds || fail "funds after Load Game" \
        "\$123 narrower than \$20000 (columns ${old_ink[*]})" "columns ${new_ink[*]}"
    ((new_ink[1] - old_ink[1] <= 1 && old_ink[1] - new_ink[1] <= 1)) \
        || fail "funds after Load Game" "right edge at column ${old_ink[1]}" "column ${new_ink[1]}"
    [ "$(shot_differing_pixels "$before" "${date_box[@]:0:2}" "$screen" "${date_box[@]}")" != 0 ] \
        || fail "date after Load Game" "July, 2010 instead of January, 2005" "the same date pixels"
    [ "$(shot_ink_columns "$grey" "$screen" "${population_box[@]}")" != none ] \
        || fail "population after Load Game" "42 shown" "an empty label"

    # Saving straight away gives the hand-made file back; only the month may have moved on.
    save_now
    local month_lines="${save_line[month]},${save_line[month_name]}d"
    diff <(sed "$month_lines" "$handmade") <(sed "$month_lines" "$save_file") >"$session_work/resaved.diff" \
        || fail "Save Game after Load Game" "the loaded file, month aside" "$(head -n 6 "$session_work/resaved.diff")"
    expect_month "$save_file" 7 8

    # $1000 for a house out of $123: refused with the status line, which goes 3 s after
    # the message (±1 s).
    wait_quiet
    choose_slot 8
    main_shot before_refusal
    before="$screen"
    local refusal_mark
    refusal_mark="$(sound_mark)"
    local clicked
    clicked="$(now_ms)"
    click_cell 20 3
    local taken_ms shown_from="" shown_to="" gone_by=""
    wait_until "$answer_s" refusal_shown || fail "refused purchase" "the grey status line over the top of the map" \
        "$(shot_colours "$screen" "${status_end_box[@]}")"
    shown_from="$(now_ms)"
    [ "$(shot_colours "$screen" 0 "$map_y" 250 17 | wc -w)" -gt 1 ] \
        || fail "refused purchase" "a message on the status line" "a blank grey strip"
    check_eq "funds pixels after a refused purchase" 0 \
        "$(shot_differing_pixels "$before" "${funds_box[@]:0:2}" "$screen" "${funds_box[@]}")"
    cell_green 20 3 || fail "refused purchase" "cell (20,3) still unused land" "$(shot_colours "$screen" "$(cell_x 20)" "$(cell_y 3)" 13 13)"
    wait_until 20 refusal_gone || fail "status line timeout" "the map green again within 20 s of the click" \
        "$(shot_colours "$screen" "${status_end_box[@]}")"
    # Shown at least from the first look that saw it to the start of the last, at most from
    # the click to the end of the first look that saw it gone. Qt's timers fire no earlier
    # than 5 % before their time, so less than 2.5 s is a wrong timeout, however slow the
    # machine; more than 4 s is too.
    local least=$((${shown_to:-$shown_from} - shown_from)) most=$((gone_by - clicked))
    ((most >= 2500 && least <= 4000)) || fail "status line timeout" \
        "the message gone 3 s after it was shown (2.5 to 4 s)" "shown for $least to $most ms"
    echo "    status line shown for $least to $most ms"
    # No beep nor alert for the purchase that was refused, while the message showed (the
    # traffic sound may come on a slow machine).
    local sounds
    sounds="$(sound_segments "$refusal_mark" "$(awk -v ms=$((gone_by - clicked)) 'BEGIN { printf "%.1f", ms / 1000 }')")"
    check_eq "sounds of a refused purchase" "" "$(awk 'NF && $5 != "traffic" { printf "%s at %d ms; ", $5, $1 }' <<<"$sounds")"
    session_stop_game
}

# The headlines from a loaded May and the year end from a loaded December, each closed by
# its "Continue Game"; the year end credits the net income.
case_reports() {
    start_game
    wait_funds_shown
    # The month step comes every 3 s and a load does not restart it.
    write_save "$save_file" "" 5 May 2010 50 123 7 3
    window_click "$main" "${load_at[@]}"
    window_wait "$answer_s" "$headlines_title" "$headlines_w" "$headlines_h" \
        || fail "June after a loaded May" "\"$headlines_title\" (${headlines_w}x${headlines_h}) within $answer_s s" "no such window"
    window_click "$window_found" "${headlines_continue_at[@]}"
    wait_until "$answer_s" window_absent "$headlines_title" "$headlines_w" "$headlines_h" \
        || fail "headlines' Continue Game" "the window closed within $answer_s s" "still open"

    write_save "$save_file" "" 12 December 2010 50 123 7 3
    window_click "$main" "${load_at[@]}"
    window_wait "$answer_s" "$year_end_title" "$year_end_w" "$year_end_h" \
        || fail "January after a loaded December" "\"$year_end_title\" (${year_end_w}x${year_end_h}) within $answer_s s" "no such window"
    window_click "$window_found" "${year_end_continue_at[@]}"
    wait_until "$answer_s" window_absent "$year_end_title" "$year_end_w" "$year_end_h" \
        || fail "year end's Continue Game" "the window closed within $answer_s s" "still open"

    # 50 inhabitants at $6, less 3 stations at $16: 252, credited and kept as last year's.
    save_now
    check_eq "year after the year end" 2011 "$(saved_value "$save_file" year)"
    expect_month "$save_file" 1 2
    check_eq "funds after the year end" $((123 + 252)) "$(saved_value "$save_file" funds)"
    check_eq "last year's income after Continue Game" 252 "$(saved_value "$save_file" last_year_income)"
    exit_game "Exit Game"
}

# Starts the game, chooses the park and waits for the first traffic sound, which comes
# about a second after the main window opens and lasts 5 s; sets opened to the mark of the
# recording taken as the main window opened.
start_game_to_traffic() {
    start_game
    opened="$(sound_mark)"
    wait_funds_shown
    choose_slot 1
    wait_sounds traffic 1 "$opened" 20 \
        || fail "traffic sound" "the traffic sound within 20 s of the main window" "$(heard_list "$opened")"
}

# Every purchase is heard: one during the traffic sound cuts it off, ten quick ones give
# ten beeps, and the traffic sound still comes 25 s after the main window opened.
case_every_purchase_heard() {
    start_game_to_traffic
    local cut
    cut="$(sound_mark)"
    click_cell 1 1
    wait_sounds beep 1 "$cut" "$answer_s" || fail "a purchase during the traffic sound" "a beep" "$(heard_list "$cut")"
    wait_quiet
    # The beep follows the traffic sound at once, and nothing follows the beep: the 5 s
    # of traffic were cut off. The span starts a second before the click, in the traffic.
    local verdict
    cut="$(mark_plus "$cut" -1)"
    verdict="$(sound_segments_so_far "$cut" | awk '
        $5 == "beep" && !beep { beep = 1; ok = prev == "traffic" && $1 - prevend <= 40; next }
        beep && $2 > 20 { after = after " " $5 }
        { prev = $5; prevend = $1 + $2 }
        END { print !beep ? "no beep" : !ok ? "a beep, not right after the traffic sound" : after != "" ? "then" after : "ok" }')"
    [ "$verdict" = ok ] || fail "a purchase during the traffic sound" \
        "the traffic sound, the beep right after it, then silence" "$verdict: $(heard_list "$cut")"

    wait_quiet
    local burst last=0 k
    burst="$(sound_mark)"
    for ((k = 1; k <= 10; k++)); do
        while (($(now_ms) - last < 400)); do sleep 0.02; done
        last="$(now_ms)"
        click_cell $((k + 1)) 6
        wait_sounds beep "$k" "$burst" "$answer_s" \
            || fail "ten quick purchases" "beep $k within $answer_s s of purchase $k" "$(heard_list "$burst")"
    done
    wait_quiet
    local sounds
    sounds="$(sound_segments_so_far "$burst")"
    check_eq "ten quick purchases: beeps heard, alerts heard" "10 0" \
        "$(sound_count beep <<<"$sounds") $(sound_count alert <<<"$sounds")"

    # The traffic sound's timer has run on through the purchases.
    local due
    due="$(mark_plus "$opened" 22)"
    wait_until 40 sound_reached "$(mark_plus "$due" 9)" || fail "waiting" "the recording running" "stalled"
    sound_segments "$due" 9 | awk '$5 == "traffic" { found = 1 } END { exit !found }' \
        || fail "traffic sound after the purchases" "the traffic sound 22 to 31 s after the main window opened" \
            "$(heard_list "$due")"
    exit_at_once "Exit Game after the purchases"
}

# Writes a Beep.wav of a 10 s tone at the beep's pitch.
long_tone() {
    sox -n -r 22050 -c 1 -b 16 "$1" synth 10 sine 1046 fade 0.005 10 0.005 vol 0.6
}

# The traffic sound cuts off a beep still playing: a Beep.wav of a 10 s tone bought 19 s
# after the main window opened plays until the traffic sound comes at about 26 s. The
# traffic sound fades in, so it is heard a little after the tone stops.
case_traffic_cuts_a_beep() {
    local folder
    folder="$(folder_with_beep long-beep long_tone)"
    start_game
    local opened
    opened="$(sound_mark)"
    wait_funds_shown
    choose_slot 1
    wait_until 25 sound_reached "$(mark_plus "$opened" 19)" || fail "waiting" "the recording running" "stalled"
    local clicked
    clicked="$(sound_mark)"
    click_cell 4 4
    local verdict
    verdict="$(sound_segments "$clicked" 12 | awk '
        $5 == "tone" && !tone { tone = 1; start = $1; end = $1 + $2; next }
        tone && !traffic && $5 == "traffic" { traffic = 1; gap = $1 - end }
        END {
            if (!tone) print "no tone"
            else if (start > 3000) print "the tone only " start " ms after the click"
            else if (!traffic) print "no traffic sound after the tone"
            else if (gap > 300) print "silence of " gap " ms between the tone and the traffic sound"
            else if (end - start > 9000) print "the whole tone"
            else print "ok"
        }')"
    [ "$verdict" = ok ] || fail "the traffic sound during a long beep" \
        "the tone from the purchase, cut off by the traffic sound" "$verdict: $(heard_list "$clicked")"
    session_stop_game
}

# The lines the game has logged under the sound's category, on its standard error.
sound_log() {
    grep '^tessara\.sound: ' "$session_game_log"
}

# Writes the game's own Beep.wav less its last 1000 bytes.
cut_short() {
    cp "$prefix/Sound/Beep.wav" "$1.whole" && head -c -1000 "$1.whole" >"$1" && rm "$1.whole"
}

# A Beep.wav cut short plays the alert tone at each purchase, says once why, and "Exit
# Game" still ends the program at once.
case_broken_beep_file() {
    local folder
    folder="$(folder_with_beep broken-beep cut_short)"
    start_game_to_traffic
    wait_quiet
    local mark k sounds
    for k in 1 2; do
        mark="$(sound_mark)"
        click_cell "$k" 2
        wait_sounds alert 1 "$mark" "$answer_s" \
            || fail "purchase $k with Beep.wav cut short" "the alert tone" "$(heard_list "$mark")"
        wait_quiet
        sounds="$(sound_segments_so_far "$mark")"
        check_eq "purchase $k with Beep.wav cut short: beeps, alerts" "0 1" \
            "$(sound_count beep <<<"$sounds") $(sound_count alert <<<"$sounds")"
    done
    check_eq "what the game logged of Beep.wav cut short" \
        "tessara.sound: $folder/Sound/Beep.wav: not a WAV file the game plays: cut short, or not of uncompressed PCM or 32-bit float samples; the alert tone plays instead" \
        "$(sound_log)"
    exit_at_once "Exit Game with Beep.wav cut short"
}

# The sound server dies and comes back, once while the game's connection to it is open (the
# traffic sound playing) and once after the game has closed it: each time the next purchase
# is heard.
case_sound_server_restart() {
    start_game_to_traffic
    # The traffic sound lasts 5 s: the server goes while the game still holds it open.
    session_restart_pulse
    local mark
    mark="$(sound_mark)"
    click_cell 1 3
    wait_sounds beep 1 "$mark" "$answer_s" \
        || fail "beep after the server went during the traffic sound" "a beep" "$(heard_list "$mark")"
    # Quiet until the game has closed its connection after the beep.
    wait_until 20 game_disconnected || fail "connection after the beep" \
        "no client of the game on the sound server within 20 s" "$(game_clients)"
    session_restart_pulse
    process_gone "$session_game_pid" && fail "sound server gone" "the game running" "it ended: $(tail -n 5 "$session_game_log")"
    mark="$(sound_mark)"
    click_cell 2 3
    wait_sounds beep 1 "$mark" "$answer_s" || fail "beep after the sound server came back" "a beep" "$(heard_list "$mark")"
    exit_at_once "Exit Game after the sound server came back"
}

# A new screenshot's date is unlike the one in the screenshot given.
date_unlike() { # screenshot
    main_shot date_changed
    [ "$(shot_differing_pixels "$1" "${date_box[@]:0:2}" "$screen" "${date_box[@]}")" != 0 ]
}

# No sound server at all: the game starts, builds, keeps running, says once why it is
# silent, and exits at once.
case_no_audio_server() {
    start_game PULSE_SERVER="unix:$session_work/run/nobody-listens-here"
    wait_funds_shown
    reference="$screen"
    local before="$screen"
    choose_slot 1
    click_cell 2 2
    wait_until "$answer_s" cell_built 2 2 || fail "purchase without sound" "cell (2,2) built within $answer_s s" "still green"
    expect_cell_shows "purchase without sound" 2 2 1
    wait_until "$answer_s" funds_unlike "$before" || fail "purchase without sound" "the funds label changed" "the same pixels"
    # Past the first traffic sound, which comes 1 s after the main window opens and so
    # before the first month step at 3 s: the date changes once that has run.
    wait_until 20 date_unlike "$before" || fail "no sound server" "the month step within 20 s" "the same date pixels"
    process_gone "$session_game_pid" && fail "no sound server" "the game running" \
        "it ended: $(tail -n 5 "$session_game_log")"
    # The traffic sound and the purchase each tried to connect.
    check_eq "what the game logged without a sound server" \
        "tessara.sound: could not connect to the sound server: Connection refused" "$(sound_log)"
    exit_at_once "Exit Game without a sound server"
}

# Installed in a folder whose name is Latin-1, not valid UTF-8 ("café"): the game saves
# into that very folder, not the working one, and a purchase is heard.
case_latin1_folder() {
    local folder="$session_work/caf"$'\xe9' cwd="$session_work/elsewhere"
    mkdir -p "$folder" "$cwd"
    # Everything the install put in its folder, and no saved game.
    cp -R "$prefix/." "$folder/"
    rm -rf "$folder/SaveData"
    # Each case runs in a subshell of its own: these stay in it.
    cd "$cwd" || fail "working folder" "$cwd" "cannot enter it"
    prefix="$folder"
    save_file="$folder/SaveData/save.dat"

    # The first traffic sound comes a second after the start: past it, what is heard
    # after the purchase is the purchase's.
    local traffic_mark
    traffic_mark="$(sound_mark)"
    start_game
    wait_funds_shown
    wait_sounds traffic 1 "$traffic_mark" 20 \
        || fail "traffic sound after the start" "the traffic sound" "$(heard_list "$traffic_mark")"
    wait_quiet
    choose_slot 1
    local beep_mark
    beep_mark="$(sound_mark)"
    click_cell 2 2
    wait_until "$answer_s" cell_built 2 2 || fail "purchase" "cell (2,2) built within $answer_s s" "still green"
    # The beep itself, not the alert tone that stands in for a file not found.
    wait_sounds beep 1 "$beep_mark" "$answer_s" || fail "sound of a purchase" "the beep of Sound/Beep.wav" \
        "$(heard_list "$beep_mark")"

    save_now
    check_eq "saved lines" "$save_lines" "$(wc -l <"$save_file")"
    check_eq "line of cell (2,2)" " 1 " "$(line_of "$save_file" "$(cell_line 2 2)")"
    [ ! -e "$cwd/SaveData" ] || fail "Save Game" "nothing in the working folder" "$cwd/SaveData"
    check_eq "folders named caf… in $session_work" 1 "$(find "$session_work" -maxdepth 1 -name 'caf*' | wc -l)"
    exit_game "Exit Game"
}

# ---- The keyboard alone -------------------------------------------------------------------

readonly magenta='#ff00ff' # the keyboard's cursor

keys() {
    xdotool key --delay 40 "$@"
}

# The X server's keyboard focus: the window the keys go to.
has_keyboard() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# The month steps come every 3 s from the main window's opening: a step into June opens the
# headlines, one into January the year end, and each report takes the keyboard while it is
# open. The case knows the month at one step (the new city's January before the first, a
# loaded city's month at its load): months_from at months_from_step, counted from the main
# window's opening at main_opened_ms; reports_through_step is the last step whose report
# has been continued.
step_now() {
    echo $((($(now_ms) - main_opened_ms) / 3000))
}

# The first step after those whose months and reports are known that opens a report.
next_report_step() {
    local n=$((reports_through_step > months_from_step ? reports_through_step : months_from_step))
    local month
    while :; do
        n=$((n + 1))
        month=$(((months_from - 1 + n - months_from_step) % 12 + 1))
        ((month == 6 || month == 1)) && break
    done
    echo "$n"
}

# Sets report to the title, width and height of the report open, if one is.
report_open() {
    if window_id "$headlines_title" "$headlines_w" "$headlines_h" >/dev/null; then
        report=("$headlines_title" "$headlines_w" "$headlines_h")
    elif window_id "$year_end_title" "$year_end_w" "$year_end_h" >/dev/null; then
        report=("$year_end_title" "$year_end_w" "$year_end_h")
    else
        return 1
    fi
}

# Sends the keys to the main window. Keys sent as a report opens would go to it and be
# lost: from some seconds before a report is due (the main window was seen a little after
# its month timer started) the report is waited for and continued with Return first, and
# the keys wait until the main window has the keyboard back.
keys_to_main() {
    local step due report=()
    while :; do
        step="$(next_report_step)"
        due=$((main_opened_ms + 3000 * step))
        if ! report_open; then
            (($(now_ms) < due - 5000)) && break
            wait_until 60 report_open || fail "the report of month step $step" \
                "a report within 60 s of $((due - main_opened_ms)) ms after the main window opened" "none"
        fi
        window_wait "$answer_s" "${report[@]}" || fail "\"${report[0]}\"" "its window" "gone"
        wait_until "$answer_s" has_keyboard "$window_found" \
            || fail "\"${report[0]}\"" "the keyboard on it" "$(xdotool getwindowfocus)"
        # A report answers keys once it has had the keyboard for a second (kReportKeysWaitMs,
        # reports/report_window.h). Return again only while it is still there a long while
        # later, a busy machine's timer being late, never once it has gone, when Return would
        # build on the map.
        sleep 1.5
        local waited=0
        until keys Return && wait_until "$answer_s" window_absent "${report[@]}"; do
            waited=$((waited + answer_s))
            ((waited < 3 * answer_s)) \
                || fail "Return on \"${report[0]}\"" "the report closed within $waited s" "still open"
        done
        reports_through_step=$step
    done
    wait_until "$answer_s" has_keyboard "$main" \
        || fail "keys for the main window" "the keyboard on it" "$(xdotool getwindowfocus)"
    keys "$@"
}

# A new shot shows the picture of slot i within the cursor's two rings on cell (c, r).
built_under_cursor() { # c r i
    main_shot built
    shot_all "$magenta" "$screen" "$(cell_x "$1")" "$(cell_y "$2")" 13 1 && [ "$(shot_differing_pixels \
        "$screen" $(($(cell_x "$1") + 2)) $(($(cell_y "$2") + 2)) "$reference" $((slot_x[$3] + 2)) $((slot_y[$3] + 2)) 9 9)" = 0 ]
}

# A new shot's TT is unlike the one in the screenshot given.
tile_unlike() { # screenshot name
    main_shot "$2"
    [ "$(shot_differing_pixels "$1" "${tile_box[@]:0:2}" "$screen" "${tile_box[@]}")" != 0 ]
}

# A new shot shows the cursor's outline on cell (c, r).
cursor_on() { # c r
    main_shot cursor
    shot_all "$magenta" "$screen" "$(cell_x "$1")" "$(cell_y "$2")" 13 1
}

# A new city played with the keyboard alone, the pointer parked off every window: Return on
# the title window, tiles chosen with their keys, the cursor moved with the arrows, built
# with Space (beeps heard), inspected, refused for lack of funds, saved with Ctrl+S,
# loaded with Ctrl+O, and Ctrl+Q ends the program.
case_keyboard_only() {
    xdotool mousemove 0 0
    session_start_game "$prefix"
    wait_title_window
    wait_until "$answer_s" has_keyboard "$window_found" || fail "title window" "the keyboard on it" "$(xdotool getwindowfocus)"
    keys Return
    window_wait "$answer_s" "$game_title" "$main_w" "$main_h" || fail "Return on the title" "the main window" "none"
    main="$window_found"
    local main_opened_ms months_from=1 months_from_step=0 reports_through_step=0
    main_opened_ms="$(now_ms)"
    wait_until "$answer_s" has_keyboard "$main" || fail "main window" "the keyboard on it" "$(xdotool getwindowfocus)"
    wait_funds_shown
    reference="$screen"
    local mark

    # The park in (3,2) with the cursor drawn over it, then a house in (4,2).
    wait_quiet
    mark="$(sound_mark)"
    keys_to_main 1 Right Right Right Down Down space
    wait_until "$answer_s" built_under_cursor 3 2 1 || fail "Space with the park chosen" \
        "the park in (3,2) within a $magenta outline, within $answer_s s" "$(shot_colours "$screen" "$(cell_x 3)" "$(cell_y 2)" 13 13)"
    wait_sounds beep 1 "$mark" "$answer_s" || fail "beep of the park" "a beep" "$(heard_list "$mark")"
    wait_quiet
    mark="$(sound_mark)"
    keys_to_main 8 Right Return
    wait_until "$answer_s" built_under_cursor 4 2 8 || fail "Return with the house chosen" \
        "the house in (4,2) within a $magenta outline, within $answer_s s" "$(shot_colours "$screen" "$(cell_x 4)" "$(cell_y 2)" 13 13)"
    wait_sounds beep 1 "$mark" "$answer_s" || fail "beep of the house" "a beep" "$(heard_list "$mark")"

    # Stepping back onto the park names it, onto unused land names that: TT changes.
    local on_land="$screen"
    keys_to_main Left
    wait_until "$answer_s" tile_unlike "$on_land" on_park || fail "inspecting with the arrows" "TT changing to Park" "the same pixels"
    keys_to_main Down
    wait_until "$answer_s" tile_unlike "$screen" on_land || fail "inspecting with the arrows" "TT changing to Unused Land" "the same pixels"

    # Twelve towers in (3,3) leave $950; the cursor moving on shows they were all handled,
    # and a thirteenth in (4,3) is refused, silently.
    keys_to_main c space space space space space space space space space space space space Right
    wait_until "$answer_s" cursor_on 4 3 || fail "the cursor after twelve towers" "on (4,3)" "elsewhere"
    wait_quiet
    mark="$(sound_mark)"
    keys_to_main space
    wait_until "$answer_s" status_shown || fail "the thirteenth tower" "the status line over the map" "none"
    silent "no beep for a refused purchase" "$mark" 1.5

    # Ctrl+S writes the city; a park bought after it is undone by Ctrl+O.
    rm -f "$save_file"
    keys_to_main ctrl+s
    wait_until "$answer_s" test -s "$save_file" || fail "Ctrl+S" "$save_file written within $answer_s s" "no file"
    check_eq "saved cell (3,2)" " 1 " "$(line_of "$save_file" "$(cell_line 3 2)")"
    check_eq "saved cell (4,2)" " 8 " "$(line_of "$save_file" "$(cell_line 4 2)")"
    check_eq "saved cell (3,3)" " 12 " "$(line_of "$save_file" "$(cell_line 3 3)")"
    check_eq "saved cell (4,3), refused" " 0 " "$(line_of "$save_file" "$(cell_line 4 3)")"
    local population money expected
    population="$(saved_value "$save_file" population)"
    money="$(saved_value "$save_file" funds)"
    expected=$((20000 - 50 - 1000 - 12 * 1500))
    [ "$(saved_value "$save_file" year)" = 2006 ] && expected=$((expected + 6 * population))
    check_eq "saved funds" "$expected" "$money"
    main_shot saved
    local saved="$screen"
    keys_to_main 1 space
    wait_until "$answer_s" funds_unlike "$saved" || fail "a park after the save" "the funds label changed" "the same pixels"
    keys_to_main ctrl+o
    wait_until "$answer_s" funds_like "$saved" || fail "Ctrl+O" "the saved funds shown again" "other pixels"
    months_from="$(saved_value "$save_file" month)" months_from_step="$(step_now)"

    keys_to_main ctrl+q
    session_wait_game_exit "$answer_s" || fail "Ctrl+Q" "the game ended within $answer_s s" "$session_game_exit"
    check_eq "exit code after Ctrl+Q" 0 "$session_game_exit"
}

# The game's own clocks against the recording and the screen, from when the main window
# was first seen: the traffic sound starts 1 s after it opens and then every 25 s, and
# the date changes every 3 s, each within ±1 s of its time.
case_timings() {
    start_game
    local opened opened_ms
    opened="$(sound_mark)"
    opened_ms="$(now_ms)"
    # Each look at the date is a screenshot from taken to looked (ms after the window was
    # seen): a change it shows came after the start of the look before it and before its
    # own end.
    local -a changes_from=() changes_to=()
    local seen="" previous_start=0 taken looked date
    # The eval sets all six of xdotool's names; they are declared to keep them local.
    # shellcheck disable=SC2034
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local crop="${date_box[2]}x${date_box[3]}+$((X + date_box[0]))+$((Y + date_box[1]))"
    while (($(now_ms) - opened_ms < 28000)); do
        taken=$(($(now_ms) - opened_ms))
        # A look that failed says nothing.
        if date="$(import -window root -crop "$crop" +repage rgb:- | md5sum)"; then
            looked=$(($(now_ms) - opened_ms))
            if [ -n "$seen" ] && [ "$date" != "$seen" ]; then
                changes_from+=("$previous_start")
                changes_to+=("$looked")
            fi
            seen="$date" previous_start="$taken"
        fi
        sleep 0.05
    done
    # Month k comes 3k s after the month timer started, with the window, so from the
    # first: month k at 3 (k - 1) s after month 1, month 1 at 3 s after the window.
    local k=0 due from to first_from="${changes_from[0]:-0}" first_to="${changes_to[0]:-0}"
    local listing=""
    for ((k = 0; k < ${#changes_from[@]}; k++)); do
        listing+="$((changes_from[k])) to $((changes_to[k])) ms; "
    done
    ((${#changes_from[@]} >= 8)) || fail "months" "a date change every 3 s: 8 or 9 in 28 s" \
        "${#changes_from[@]}: $listing"
    ((first_to >= 2000 && first_from <= 4000)) || fail "first month" \
        "the date changed 3 s after the main window opened (±1 s)" "between $first_from and $first_to ms"
    for ((k = 1; k < ${#changes_from[@]}; k++)); do
        due=$((3000 * k))
        # Apart from the first by at least from - first_to, at most to - first_from.
        from=$((changes_from[k] - first_to)) to=$((changes_to[k] - first_from))
        ((to >= due - 1000 && from <= due + 1000)) || fail "month $((k + 1))" \
            "the date changed ${due} ms after the first change (±1 s)" \
            "between $from and $to ms after it; changes: $listing"
    done

    # Every traffic sound in the 28 s since the window was seen, by where it starts.
    local starts
    starts="$(sound_segments "$opened" 28 | awk '$5 == "traffic" { printf "%s%d", (n++ ? " " : ""), $1 }')"
    local -a at
    read -r -a at <<<"$starts"
    ((${#at[@]} == 2 && at[0] >= 0 && at[0] <= 2000 && at[1] >= 25000 && at[1] <= 27000)) \
        || fail "traffic sound" "starts at 1 s and 26 s after the main window opened (±1 s)" \
            "starts at ${starts:-none} ms: $(sound_segments "$opened" 28 | awk '{ printf "%s at %d ms; ", $5, $1 }')"
    echo "    traffic sound at $starts ms; date changes at $listing"
    session_stop_game
}

# The game holds no connection to the sound server while it is silent: 3 s after the
# last sound its client is gone, and the next sound connects anew and is heard.
case_sound_connection_lifetime() {
    start_game_to_traffic
    wait_until "$answer_s" game_connected || fail "client during the traffic sound" \
        "a client of the game on the sound server" "none: $(pactl list clients short 2>&1)"
    wait_quiet
    # The traffic sound is over; the connection lingers 3 s, and this allows the game to
    # be late.
    wait_until 12 game_disconnected || fail "connection after the last sound" \
        "no client of the game on the sound server within 12 s of the silence (3 s and lateness)" \
        "still connected: $(game_clients)"

    local mark
    mark="$(sound_mark)"
    click_cell 5 5
    wait_until "$answer_s" game_connected || fail "a purchase after the connection closed" \
        "a client of the game on the sound server again" "none: $(pactl list clients short 2>&1)"
    wait_sounds beep 1 "$mark" "$answer_s" || fail "a purchase after the connection closed" "its beep" \
        "$(heard_list "$mark")"
    wait_quiet
    wait_until 12 game_disconnected || fail "connection after the beep" \
        "no client of the game on the sound server within 12 s of the silence" "still connected: $(game_clients)"
    exit_at_once "Exit Game after the connection closed"
}

# While silent the game wakes once a month step. Qt would send each repaint through X's
# shared memory and wait for the server to have read it, two more wake-ups a step, were it
# not for QT_XCB_NO_MITSHM (app/main.cpp), which Qt does not document and may drop unsaid.
# So from 38 to 50 s after the main window opened (as scripts/figures.sh measures: after
# the second traffic sound, its connection closed and Qt's idle pool threads ended; the
# third comes at 51 s), four month steps, all threads of the game together wake at most
# twice a step. A busy machine puts a wake-up off, it adds none. Nothing of the test
# touches the X server meanwhile, as a screenshot would wake the game's connection.
case_silent_wakeups() {
    start_game
    local opened before after woke
    opened="$(now_ms)"
    until (($(now_ms) - opened >= 38000)); do sleep 0.2; done
    before="$(switches "$session_game_pid")"
    until (($(now_ms) - opened >= 50000)); do sleep 0.2; done
    after="$(switches "$session_game_pid")"
    woke="$(changes_between "$before" "$after")"
    echo "    $woke wake-ups of the game's threads in 4 silent month steps"
    ((woke <= 8)) || fail "wake-ups while silent" \
        "at most 8 in 4 month steps (about 4; 12 with repaints through shared memory)" \
        "$woke: $(paste -d ' ' <(echo "$before") <(echo "$after"))"
    exit_at_once "Exit Game after the silent months"
}

# Sets beep_start and beep_length (ms) to the one beep heard since the mark, once it is
# all recorded.
heard_beep() { # what mark
    wait_sounds beep 1 "$2" "$answer_s" || fail "$1" "a beep" "$(heard_list "$2")"
    wait_quiet
    local beeps
    beeps="$(sound_segments_so_far "$2" | awk '$5 == "beep" { print $1, $2 }')"
    [ "$(wc -l <<<"$beeps")" = 1 ] || fail "$1" "one beep" "$(heard_list "$2")"
    read -r beep_start beep_length <<<"$beeps"
}

# Fails unless the length heard is the file's, within 10 ms.
check_whole() { # what file_ms heard_ms
    (((${3:-0} - $2) ** 2 <= 100)) || fail "$1" "$2 ms (±10 ms)" "${3:-nothing} ms"
}

# Every sound is heard whole, its stream ends once it has been played and the connection
# some 3 s later; the desktop's volume control knows the game as itself. A beep is heard
# whole also where the sink runs ahead: PulseAudio's null sink idles 2 s ahead while no one
# listens, and a recorder has just joined. (On PulseAudio a recorder of a high latency is no
# witness: it hears even paplay's beep not at all, so the one that joins asks for 20 ms.)
case_sound_heard_whole() {
    local beep_ms traffic_ms
    beep_ms="$(sound_file_ms "$prefix/Sound/Beep.wav")"
    traffic_ms="$(sound_file_ms "$prefix/Sound/Traffic.wav")"
    start_game_to_traffic
    check_eq "the game's name, id and icon on the sound server" \
        "Tessara $app_id $app_id" \
        "$(game_property clients application.name) $(game_property clients application.id) $(game_property clients application.icon_name)"
    check_eq "the role of the game's stream" game "$(game_property sink-inputs media.role)"
    wait_quiet
    check_whole "the traffic sound heard whole" "$traffic_ms" \
        "$(sound_segments_so_far "$opened" | awk '$5 == "traffic" { print $2; exit }')"

    local mark gone_at stream_gone
    wait_until 12 game_disconnected || fail "connection after the traffic sound" "none within 12 s" "$(game_clients)"
    mark="$(sound_mark)"
    click_cell 3 3
    wait_until "$answer_s" game_connected || fail "a purchase" "a client of the game" "none"
    wait_until 10 game_stream_gone || fail "the stream of a beep" "gone within 10 s" "still there: $(game_streams)"
    gone_at="$(sound_mark)"
    stream_gone="$(now_ms)"
    heard_beep "the beep of a purchase" "$mark"
    check_whole "the beep heard whole" "$beep_ms" "$beep_length"
    # The stream is ended once the server has played the sound, not seconds later.
    local gone_ms=$(((gone_at - mark) * 500 / sound_rate)) end_ms=$((beep_start + beep_length))
    ((gone_ms - end_ms <= 1000)) || fail "the stream of a beep" \
        "gone within 1 s of the beep's end at $end_ms ms" "gone at $gone_ms ms"
    wait_until 12 game_disconnected || fail "the connection after a beep" "closed within 12 s" "$(game_clients)"
    local linger=$(($(now_ms) - stream_gone))
    ((linger >= 2500)) || fail "the connection after a beep" "kept some 3 s after the stream" \
        "closed $linger ms after it"

    # No one listens for a while: the null sink idles at its longest latency.
    end_process "$session_recorder_pid"
    wait_until 20 sound_server_idle || fail "waiting" "no stream on the sound server" "$(pactl list short sink-inputs)"
    session_start_listening
    mark="$(sound_mark)"
    click_cell 4 3
    heard_beep "a beep where the sink runs ahead" "$mark"
    check_whole "a beep heard whole where the sink runs ahead" "$beep_ms" "$beep_length"
    exit_at_once "Exit Game after the sounds"
}

# A sound that cuts off another is played out, also where the sink runs ahead: with no one
# listening the null sink idles far ahead, as a Bluetooth sink does, and a purchase cuts
# off the 1 s tone of the one before. PulseAudio's monitor is no witness at that latency,
# but the stream is: it must outlive the cut by a good part of the tone, where a stream
# ended at the cut takes the new tone with it unplayed (PulseAudio answers at once the
# drain of a stream corked around the cut, when the new sound is shorter than the sink
# runs ahead).
case_cut_off_where_the_sink_runs_ahead() {
    local folder
    folder="$(folder_with_beep second-beep second_tone)"
    start_game_to_traffic
    end_process "$session_recorder_pid"
    session_recorder_pid=""
    wait_until 20 sound_server_idle || fail "waiting" "no stream on the sound server" "$(pactl list short sink-inputs)"
    click_cell 2 2
    wait_until "$answer_s" game_stream_there || fail "a purchase" "the stream of its tone" "none"
    sleep 0.3
    click_cell 3 2
    sleep 0.3
    game_stream_there || fail "the tone of a purchase that cut off another's" \
        "still played 0.3 s after the cut" "its stream gone"
    session_start_listening
    exit_at_once "Exit Game during the tone"
}
game_stream_there() { ! game_stream_gone; }

# Writes a Beep.wav of a 1 s tone at the beep's pitch.
second_tone() {
    sox -n -r 22050 -c 1 -b 16 "$1" synth 1 sine 1046 fade 0.005 1 0.005 vol 0.6
}

# A purchase during the traffic sound cuts it off within 50 ms, as the server's own
# timeline shows it against a reference stream started at the same instant (PipeWire).
# PulseAudio's monitor is no timeline at the high latency this needs: there the cut-off is
# proved by every_purchase_heard, with the session's low-latency recorder.
case_cut_off_against_reference() {
    if [ "$session_server" != pipewire ]; then
        echo "    on PulseAudio the cut-off is proved by every_purchase_heard alone"
        return 0
    fi
    start_game_to_traffic
    # Nothing but the game's stream, and then the reference, sets how far ahead the sink runs.
    end_process "$session_recorder_pid"
    local old new reference
    read -r old new reference < <(sound_cutoff_against_reference \
        mousemove --window "$main" "$(cell_mid_x 6)" "$(cell_mid_y 6)" click 1)
    session_start_listening
    echo "    traffic heard until $old ms, the beep from $new ms, the reference from $reference ms"
    if [ "$old" = - ] || [ "$new" = - ] || [ "$reference" = - ]; then
        fail "a cut-off against a reference" "the traffic sound, then the beep, and the reference" \
            "$old $new $reference"
    fi
    (((new - old) ** 2 <= 2500)) || fail "the traffic sound cut off by a purchase" \
        "the beep within 50 ms of the traffic's end at $old ms" "the beep at $new ms"
    ((new - reference <= 50)) || fail "a cut-off against a reference" \
        "the beep at most 50 ms after the reference at $reference ms" "the beep at $new ms"
}


# ---- Running them -----------------------------------------------------------------------

cases_run e2e 600 "${chosen_cases[@]}"
