#!/usr/bin/env bash
# The installed game as a native Wayland client of a private Weston, with no X server in
# its reach (DISPLAY unset, QT_QPA_PLATFORM=wayland).
#   headless: Weston's headless back end. The game starts as a Wayland client, a screenshot
#             taken through Weston shows the title window, and the game ends by itself,
#             without a crash, when Weston stops.
#   pointer:  Weston's X11 back end, its output a window on the private Xvfb, so pointer
#             events sent there reach the game through Weston as a Wayland seat's. Its kiosk
#             shell puts every window in the middle of the output or of its parent, which
#             makes window positions known. Start Game >>, the borderless main window, a
#             purchase with its beep, both report windows and Exit Game, with the sounds
#             recorded from the private sound server.
#   tests/e2e/wayland.sh <installed program folder> [case...]
# The folder must be a private install: the pointer case writes its SaveData/save.dat.
# What a case waits for is a function beside it, which only wait_until calls. Needs what
# scripts/lib/session.sh and windows.sh need, and Weston with weston-screenshooter.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/suite.sh
source "$here/suite.sh"

all_cases=(headless pointer)
suite_arguments "$@"

readonly output_w=1024 output_h=768
readonly backdrop='#204060' face='#efefef'

# ---- Weston ------------------------------------------------------------------------------

weston_pid=""
weston_log=""
readonly weston_socket=tessara-wayland

# Weston has loaded its shell and listens on its socket.
weston_ready() {
    grep -q "launching '.*weston-desktop-shell'\|Loading module '.*kiosk-shell.so'" "$weston_log" 2>/dev/null \
        && [ -S "$XDG_RUNTIME_DIR/$weston_socket" ]
}

# Starts Weston on its own socket in the private runtime folder, with the pixman renderer
# (no GPU needed) and the debug protocol, through which weston-screenshooter may read the
# screen; its log records every request of every client.
weston_start() { # back end, shell
    cat >"$session_work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${backdrop#\#}
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
EOF
    weston_log="$session_work/weston.$1.log"
    weston --backend="$1" --shell="$2" --use-pixman --width="$output_w" --height="$output_h" \
        --socket="$weston_socket" --config="$session_work/weston.ini" --idle-time=0 --debug \
        --log="$weston_log" --logger-scopes=log,proto >"$session_work/weston.$1.out" 2>&1 &
    weston_pid=$!
    wait_until 20 weston_ready || fail "Weston" "its socket within 20 s" \
        "$(tail -n 5 "$session_work/weston.$1.out" "$weston_log" 2>/dev/null)"
}

weston_stop() {
    end_process "$weston_pid"
    weston_pid=""
}

# Each case ends its game and its Weston, however it ends.
case_cleanup() {
    session_stop_game
    weston_stop
}

# The game as a Wayland client: no X display to fall back on.
wayland_game() {
    session_start_game -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$weston_socket" "$prefix"
}

# Saves what Weston shows as <name>.png through its own screenshooter; prints the file.
weston_shot() {
    local folder="$session_work/shots/$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    (cd "$folder" && WAYLAND_DISPLAY=$weston_socket timeout 20 weston-screenshooter) >/dev/null 2>&1 \
        || fail "screenshot through Weston" "weston-screenshooter to succeed" "it failed"
    local files=("$folder"/*.png)
    mv "${files[0]}" "$session_work/shots/$1.png"
    rmdir "$folder"
    echo "$session_work/shots/$1.png"
}

# "w h x y" of the smallest rectangle holding every pixel of the image's rectangle that is
# not of the colour; x and y are the image's.
extent() { # image colour x y w h
    convert "$1" -crop "${5}x${6}+$3+$4" +repage -bordercolor "$2" -border 1 -trim \
        -format "%w %h %[fx:page.x-1+$3] %[fx:page.y-1+$4]" info: 2>/dev/null
}

# ---- Headless ----------------------------------------------------------------------------

# Sets the case's app_line to the first line of Weston's log in which a toplevel takes the
# game's id.
named() {
    app_line="$(grep -m1 "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$weston_log")"
}

# A new screenshot through Weston (the case's shot) holds the title window and its frame;
# sets the case's w h x y to the rectangle of all that is not the backdrop.
title_shown() {
    shot="$(weston_shot title)"
    read -r w h x y < <(extent "$shot" "$backdrop" 0 0 "$output_w" "$output_h")
    ((w >= title_w && w - title_w <= 20 && h >= title_h && h - title_h <= 60))
}

case_headless() {
    weston_start headless-backend.so desktop-shell.so
    wayland_game

    # The client that names the desktop entry as its app id is ours: nobody else knows it.
    local app_line client
    wait_until 20 named || fail "Wayland client" "a toplevel with app id $app_id in Weston's log within 20 s" \
        "none; the game said: $(tail -n 5 "$session_game_log")"
    client="${app_line##*client }"
    client="${client%% rq*}"
    grep -q "client $client rq xdg_toplevel@[0-9]*\.set_title(\"$game_title\")" "$weston_log" \
        || fail "Wayland client" "the same client titling its window \"$game_title\"" \
            "$(grep "client $client rq xdg_toplevel@[0-9]*\.set_title" "$weston_log")"

    # The desktop shell places the window where it likes and decorates it on the client's
    # side with equal margins left, right and below; the client area is found from that.
    local shot size x y w h
    wait_until 20 title_shown || fail "title window" "a window of ${title_w}x$title_h and its frame on the screen" \
        "${w:-nothing}x${h:-} in $shot"
    local margin=$(((w - title_w) / 2))
    local cx=$((x + margin)) cy=$((y + h - title_h - margin))
    size="$(identify -format '%wx%h' "$shot")"
    [ "$size" = "${output_w}x$output_h" ] || fail "screenshot" "${output_w}x$output_h" "$size"
    local corner
    for corner in "0 0" "$((title_w - 4)) 0" "0 $((title_h - 4))" "$((title_w - 4)) $((title_h - 4))" "232 60"; do
        read -r px py <<<"$corner"
        shot_all "$face" "$shot" $((cx + px)) $((cy + py)) 4 4 \
            || fail "title window" "the face colour $face at ($px, $py) of the client area at ($cx, $cy)" \
                "$(shot_colours "$shot" $((cx + px)) $((cy + py)) 4 4)"
    done
    local logo_colours
    logo_colours="$(convert "$shot" -crop "${logo_box[2]}x${logo_box[3]}+$((cx + logo_box[0]))+$((cy + logo_box[1]))" \
        +repage -format %k info:)"
    ((logo_colours > 50)) || fail "title picture" "a colour picture at (8, 16)" "$logo_colours colours"
    # "Tessara" in bold from the label's left edge; the button's face lies below it.
    local ink label=($((cx + title_label_box[0])) $((cy + title_label_box[1])) "${title_label_box[@]:2}")
    ink="$(shot_ink_columns "$face" "$shot" "${label[@]}")"
    read -r left right <<<"$ink"
    if [ "$ink" = none ] || ! ((left <= 4 && right >= 60 && right <= 150)); then
        fail "title text" "ink from column 0 to 4 through 60 to 150 of Label1" "$ink"
    fi
    local black
    black="$(shot_pixels "$shot" "${label[@]}" | awk '$3 == "#000000" { n++ } END { print n + 0 }')"
    ((black >= 200)) || fail "title text" "at least 200 black pixels of bold text in Label1" "$black"

    # Weston ends: the game loses its display and must end by itself, not by a signal.
    weston_stop
    session_wait_game_exit "$answer_s" || fail "Weston stopped" "the game ended within $answer_s s" "$session_game_exit"
    ((session_game_exit < 128 || session_game_exit == 255)) \
        || fail "Weston stopped" "an exit, not a signal" "status $session_game_exit: $(tail -n 3 "$session_game_log")"
    echo "    the game ended with status $session_game_exit: $(tail -n 1 "$session_game_log")"
}

# ---- Pointer -----------------------------------------------------------------------------

# The pointer goes through Xvfb to Weston's window, which fills the screen. Weston follows
# relative moves from where it last saw the pointer; both stop at the top-left corner, so
# going there once makes the two agree from then on.
pointer_sync() {
    xdotool mousemove 9 9 sleep 0.2 mousemove 0 0 sleep 0.2
}

# Clicks the point (x, y) of the output.
click_at() {
    xdotool mousemove "$1" "$2" click 1
}

# Clicks the point (x, y) of the main window, whose client area starts at main_x, main_y.
click_main() {
    click_at $((main_x + $1)) $((main_y + $2))
}

# "Load Game", then the pointer off to the screen's corner, away from where a report opens.
load_now() {
    click_main "${load_at[@]}"
    xdotool mousemove 5 5
}

root_shot() {
    local file="$session_work/shots/$1.png"
    import -window root "$file"
    echo "$file"
}

# A new screenshot (the caller's shot) holds nothing but a window of w × h on the backdrop;
# sets the caller's w h x y to the rectangle of what is not the backdrop.
alone() { # what seconds w h
    shot="$(root_shot "$case_name.${1// /_}")"
    read -r w h x y < <(extent "$shot" "$backdrop" 0 0 "$output_w" "$output_h")
    [ "$w" = "$3" ] && [ "$h" = "$4" ]
}

# Waits for a window of exactly the size on the screen's background and sets found_x/y.
wait_alone() { # what seconds w h
    local shot w h x y
    wait_until "$2" alone "$@" || fail "$1" "a window of ${3}x$4 alone in the middle, its frame included" \
        "${w:-?}x${h:-?} at ${x:-?},${y:-?} in $shot"
    found_x=$x found_y=$y screen="$shot"
}

# A new screenshot (the case's screen) shows the main window's grey top bar.
top_bar_drawn() {
    screen="$(root_shot "$case_name.top_bar")"
    shot_all "$grey" "$screen" $((main_x + top_bar_box[0])) $((main_y + top_bar_box[1])) "${top_bar_box[@]:2}"
}

# A new screenshot (the case's screen) shows cell (c, r) of the main window's map built.
output_cell_built() { # c r
    screen="$(root_shot "$case_name.built.$1.$2")"
    ! shot_all "$green" "$screen" $((main_x + $(cell_x "$1"))) $((main_y + $(cell_y "$2"))) "$cell" "$cell"
}

# In a new screenshot (the caller's shot), the rectangle w h x y of what is not green over
# the map, which is otherwise all green in an empty city.
over_the_map() { # name
    shot="$(root_shot "$case_name.$1")"
    read -r w h x y < <(extent "$shot" "$green" "$((main_x + map_x))" "$((main_y + map_y))" "$map_w" "$map_h")
}
report_shown() { # what w h
    over_the_map report
    ((w > $2 && w - $2 <= 20 && h > $3 && h - $3 <= 60))
}
report_gone() { # what w
    over_the_map report_gone
    ((w < $2))
}

# A report lies over the middle of the map; its frame has equal margins left, right and
# below. Sets report_x/y to its client area.
wait_report() { # what w h
    local shot w h x y
    wait_until "$answer_s" report_shown "$@" || fail "$1" "a report window of ${2}x$3 over the map within $answer_s s" \
        "${w:-?}x${h:-?} in $shot"
    local margin=$(((w - $2) / 2))
    report_x=$((x + margin)) report_y=$((y + h - $3 - margin))
}

wait_report_gone() { # what w
    local shot w h x y
    wait_until "$answer_s" report_gone "$@" \
        || fail "$1" "the report closed within $answer_s s" "something ${w}x$h still over the map"
}

heard() { # what kind mark: a sound of the kind after the mark
    wait_sounds "$2" 1 "$3" 20 || fail "$1" "the $2 sound" \
        "$(sound_segments_so_far "$3" | awk '{ printf "%s at %d ms; ", $5, $1 }')"
}

case_pointer() {
    weston_start x11-backend.so kiosk-shell.so
    pointer_sync
    # Over the middle, where every window of the game will lie, so no screenshot finds the
    # pointer beside a window.
    xdotool mousemove $((output_w / 2)) $((output_h / 2))
    wayland_game
    local found_x found_y screen
    wait_alone "title window" 20 "$title_w" "$title_h"
    local title_x=$found_x title_y=$found_y

    local traffic_mark
    traffic_mark="$(sound_mark)"
    click_at $((title_x + start_game_at[0])) $((title_y + start_game_at[1]))
    wait_alone "borderless main window after Start Game >>" 20 "$main_w" "$main_h"
    main_x=$found_x main_y=$found_y
    # The window may show before all of it is drawn.
    wait_until "$answer_s" top_bar_drawn || fail "main window" "the grey top bar in its first rows" \
        "$(shot_colours "$screen" $((main_x + top_bar_box[0])) $((main_y + top_bar_box[1])) "${top_bar_box[@]:2}")"
    heard "traffic sound after Start Game >>" traffic "$traffic_mark"

    # A house in cell (7, 4), bought with the pointer.
    wait_until 30 silent_now || fail "quiet before the purchase" "silence within 30 s" "sound going on"
    click_main "$(slot_mid_x 8)" "$(slot_mid_y 8)"
    local beep_mark
    beep_mark="$(sound_mark)"
    click_main "$(cell_mid_x 7)" "$(cell_mid_y 4)"
    wait_until "$answer_s" output_cell_built 7 4 || fail "house purchase" "cell (7, 4) built within $answer_s s" "still green"
    heard "beep of a purchase" beep "$beep_mark"

    # The reports come from loaded empty cities whose month step is next; each opens over
    # its parent and closes with Continue Game.
    write_save "$save_file" "" 5 May 2005 0 500 0 0
    load_now
    wait_report "headlines after a loaded May" "$headlines_w" "$headlines_h"
    click_at $((report_x + headlines_continue_at[0])) $((report_y + headlines_continue_at[1]))
    wait_report_gone "headlines' Continue Game" "$headlines_w"

    write_save "$save_file" "" 12 December 2005 0 500 0 0
    load_now
    wait_report "year end after a loaded December" "$year_end_w" "$year_end_h"
    click_at $((report_x + year_end_continue_at[0])) $((report_y + year_end_continue_at[1]))
    wait_report_gone "year end's Continue Game" "$year_end_w"

    click_main "${exit_at[@]}"
    session_wait_game_exit "$answer_s" || fail "Exit Game" "the game ended within $answer_s s" "$session_game_exit"
    [ "$session_game_exit" = 0 ] || fail "Exit Game" "exit code 0" "$session_game_exit: $(tail -n 3 "$session_game_log")"
    weston_stop
}

# ---- Running them -------------------------------------------------------------------------

cases_run wayland 300 "${chosen_cases[@]}"
