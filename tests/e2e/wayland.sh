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
#             recorded from the private PulseAudio.
#   tests/e2e/wayland.sh <installed program folder> [case...]
# The folder must be a private install: the pointer case writes its SaveData/save.dat.
# The conditions handed to desk_poll are functions that only desk_poll calls.
# shellcheck disable=SC2317
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"

if [ $# -lt 1 ] || [ ! -x "$1/tessara" ]; then
    echo "usage: $0 <folder holding the installed tessara> [case...]" >&2
    exit 2
fi
prefix="$(cd "$1" && pwd)"
shift
all_cases=(headless pointer)
chosen_cases=("$@")
[ $# -gt 0 ] || chosen_cases=("${all_cases[@]}")
save_file="$prefix/SaveData/save.dat"

readonly app_id=org.tessaragame.tessara
readonly output_w=1024 output_h=768
readonly backdrop='#204060' face='#efefef' green='#008000'
readonly title_w=442 title_h=198 main_w=589 main_h=480
readonly headlines_w=312 headlines_h=228 year_end_w=249 year_end_h=302
readonly map_x=0 map_y=24 map_w=509 map_h=433
# How long the game may take to answer a click or a load on a busy machine.
readonly answer_s=10

case_name=""
fail() {
    echo "FAIL [$case_name] $1"
    echo "    expected: $2"
    echo "    seen:     $3"
    echo "    (screenshots and logs kept in $desk_work)"
    exit 1
}

# ---- Weston ------------------------------------------------------------------------------

weston_pid=""
weston_log=""
readonly weston_socket=tessara-wayland

# Starts Weston on its own socket in the private runtime folder, with the pixman renderer
# (no GPU needed) and the debug protocol, through which weston-screenshooter may read the
# screen; its log records every request of every client.
weston_start() { # back end, shell
    cat >"$desk_work/weston.ini" <<EOF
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
    weston_log="$desk_work/weston.$1.log"
    weston --backend="$1" --shell="$2" --use-pixman --width=$output_w --height=$output_h \
        --socket=$weston_socket --config="$desk_work/weston.ini" --idle-time=0 --debug \
        --log="$weston_log" --logger-scopes=log,proto >"$desk_work/weston.$1.out" 2>&1 &
    weston_pid=$!
    weston_ready() { grep -q "launching '.*weston-desktop-shell'\|Loading module '.*kiosk-shell.so'" "$weston_log" 2>/dev/null \
        && [ -S "$XDG_RUNTIME_DIR/$weston_socket" ]; }
    desk_poll 20 weston_ready || fail "Weston" "its socket within 20 s" \
        "$(tail -n 5 "$desk_work/weston.$1.out" "$weston_log" 2>/dev/null)"
}

weston_stop() {
    desk_end "$weston_pid"
    weston_pid=""
}

# The game as a Wayland client: no X display to fall back on.
wayland_game() {
    desk_game_log="$desk_work/game.$(date +%s%N).log"
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$weston_socket "$prefix/tessara" \
        >"$desk_game_log" 2>&1 &
    desk_game_pid=$!
    echo "$desk_game_pid" >"$desk_work/game.pid"
}

# Saves what Weston shows as <name>.png through its own screenshooter; prints the file.
weston_shot() {
    local folder="$desk_work/shots/$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    (cd "$folder" && WAYLAND_DISPLAY=$weston_socket timeout 20 weston-screenshooter) >/dev/null 2>&1 \
        || fail "screenshot through Weston" "weston-screenshooter to succeed" "it failed"
    local files=("$folder"/*.png)
    mv "${files[0]}" "$desk_work/shots/$1.png"
    rmdir "$folder"
    echo "$desk_work/shots/$1.png"
}

# "w h x y" of the smallest rectangle holding every pixel of the image's rectangle that is
# not of the colour; x and y are the image's.
extent() { # image colour x y w h
    convert "$1" -crop "${5}x${6}+$3+$4" +repage -bordercolor "$2" -border 1 -trim \
        -format "%w %h %[fx:page.x-1+$3] %[fx:page.y-1+$4]" info: 2>/dev/null
}

# ---- Headless ----------------------------------------------------------------------------

case_headless() {
    weston_start headless-backend.so desktop-shell.so
    wayland_game

    # The client that names the desktop entry as its app id is ours: nobody else knows it.
    local app_line client
    named() { app_line="$(grep -m1 "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$weston_log")"; }
    desk_poll 20 named || fail "Wayland client" "a toplevel with app id $app_id in Weston's log within 20 s" \
        "none; the game said: $(tail -n 5 "$desk_game_log")"
    client="${app_line##*client }"
    client="${client%% rq*}"
    grep -q "client $client rq xdg_toplevel@[0-9]*\.set_title(\"Tessara\")" "$weston_log" \
        || fail "Wayland client" "the same client titling its window \"Tessara\"" \
            "$(grep "client $client rq xdg_toplevel@[0-9]*\.set_title" "$weston_log")"

    # The desktop shell places the window where it likes and decorates it on the client's
    # side with equal margins left, right and below; the client area is found from that.
    local shot size x y w h
    title_shown() {
        shot="$(weston_shot title)"
        read -r w h x y < <(extent "$shot" "$backdrop" 0 0 "$output_w" "$output_h")
        ((w >= title_w && w - title_w <= 20 && h >= title_h && h - title_h <= 60))
    }
    desk_poll 20 title_shown || fail "title window" "a window of ${title_w}x$title_h and its frame on the screen" \
        "${w:-nothing}x${h:-} in $shot"
    local margin=$(((w - title_w) / 2))
    local cx=$((x + margin)) cy=$((y + h - title_h - margin))
    size="$(identify -format '%wx%h' "$shot")"
    [ "$size" = "${output_w}x$output_h" ] || fail "screenshot" "${output_w}x$output_h" "$size"
    local corner
    for corner in "0 0" "$((title_w - 4)) 0" "0 $((title_h - 4))" "$((title_w - 4)) $((title_h - 4))" "232 60"; do
        read -r px py <<<"$corner"
        desk_all "$face" "$shot" $((cx + px)) $((cy + py)) 4 4 \
            || fail "title window" "the face colour $face at ($px, $py) of the client area at ($cx, $cy)" \
                "$(desk_colours "$shot" $((cx + px)) $((cy + py)) 4 4)"
    done
    local logo_colours
    logo_colours="$(convert "$shot" -crop 220x165+$((cx + 9))+$((cy + 17)) +repage -format %k info:)"
    ((logo_colours > 50)) || fail "title picture" "a colour picture at (8, 16)" "$logo_colours colours"
    # "Tessara" in bold from the label's left edge; the button's face lies below it.
    local ink
    ink="$(desk_ink_columns "$face" "$shot" $((cx + 240)) $((cy + 16)) 193 25)"
    read -r left right <<<"$ink"
    if [ "$ink" = none ] || ! ((left <= 4 && right >= 60 && right <= 150)); then
        fail "title text" "ink from column 0 to 4 through 60 to 150 of Label1" "$ink"
    fi
    local black
    black="$(desk_pixels "$shot" $((cx + 240)) $((cy + 16)) 193 25 | awk '$3 == "#000000" { n++ } END { print n + 0 }')"
    ((black >= 200)) || fail "title text" "at least 200 black pixels of bold text in Label1" "$black"

    # Weston ends: the game loses its display and must end by itself, not by a signal.
    weston_stop
    desk_wait_game_exit 10 || fail "Weston stopped" "the game ended within 10 s" "$desk_game_exit"
    ((desk_game_exit < 128 || desk_game_exit == 255)) \
        || fail "Weston stopped" "an exit, not a signal" "status $desk_game_exit: $(tail -n 3 "$desk_game_log")"
    echo "    the game ended with status $desk_game_exit: $(tail -n 1 "$desk_game_log")"
}

# ---- Pointer -----------------------------------------------------------------------------

# The pointer goes through Xvfb to Weston's window, which fills the screen. Weston follows
# relative moves from where it last saw the pointer; both stop at the top-left corner, so
# going there once makes the two agree from then on.
pointer_sync() {
    xdotool mousemove 9 9 sleep 0.2 mousemove 0 0 sleep 0.2
}

click_at() {
    xdotool mousemove "$1" "$2" click 1
}

# "Load Game", then the pointer off to the screen's corner, away from where a report opens.
load_now() {
    click_at $((main_x + 40)) $((main_y + 16))
    xdotool mousemove 5 5
}

# An empty city's save: the map unused, then month, its name, year, population, funds,
# last year's income and stations.
write_empty_save() { # month name year
    mkdir -p "$(dirname "$save_file")"
    {
        for ((cell = 0; cell < 1360; cell++)); do printf ' 0 \r\n'; done
        printf ' %d \r\n%s\r\n %d \r\n 0 \r\n 500 \r\n 0 \r\n 0 \r\n' "$1" "$2" "$3"
    } >"$save_file"
}

# Waits for a window of exactly the size on the screen's background and sets found_x/y.
wait_alone() { # what seconds w h
    local shot w h x y
    alone() {
        shot="$(desk_shot_root "$case_name.${1// /_}")"
        read -r w h x y < <(extent "$shot" "$backdrop" 0 0 "$output_w" "$output_h")
        [ "$w" = "$3" ] && [ "$h" = "$4" ]
    }
    desk_poll "$2" alone "$@" || fail "$1" "a window of ${3}x$4 alone in the middle, its frame included" \
        "${w:-?}x${h:-?} at ${x:-?},${y:-?} in $shot"
    found_x=$x found_y=$y screen="$shot"
}

desk_shot_root() {
    local file="$desk_work/shots/$1.png"
    import -window root "$file"
    echo "$file"
}

# A report lies over the middle of the map, which is otherwise all green in an empty city;
# its frame has equal margins left, right and below. Sets report_x/y to its client area.
wait_report() { # what w h
    local shot w h x y
    shown() {
        shot="$(desk_shot_root "$case_name.report")"
        read -r w h x y < <(extent "$shot" "$green" "$((main_x + map_x))" "$((main_y + map_y))" "$map_w" "$map_h")
        ((w > $2 && w - $2 <= 20 && h > $3 && h - $3 <= 60))
    }
    desk_poll $answer_s shown "$@" || fail "$1" "a report window of ${2}x$3 over the map within $answer_s s" \
        "${w:-?}x${h:-?} in $shot"
    local margin=$(((w - $2) / 2))
    report_x=$((x + margin)) report_y=$((y + h - $3 - margin))
}

wait_report_gone() { # what w
    local shot w h x y
    gone() {
        shot="$(desk_shot_root "$case_name.report_gone")"
        read -r w h x y < <(extent "$shot" "$green" "$((main_x + map_x))" "$((main_y + map_y))" "$map_w" "$map_h")
        ((w < $2))
    }
    desk_poll $answer_s gone "$@" || fail "$1" "the report closed within $answer_s s" "something ${w}x$h still over the map"
}

heard() { # what kind mark: a sound of the kind after the mark
    desk_wait_sounds "$2" 1 "$3" 20 || fail "$1" "the $2 sound" \
        "$(desk_sound_segments_so_far "$3" | awk '{ printf "%s at %d ms; ", $5, $1 }')"
}

case_pointer() {
    weston_start x11-backend.so kiosk-shell.so
    pointer_sync
    # Over the middle, where every window of the game will lie, so no screenshot finds the
    # pointer beside a window.
    xdotool mousemove $((output_w / 2)) $((output_h / 2))
    wayland_game
    local found_x found_y screen
    wait_alone "title window" 20 $title_w $title_h
    local title_x=$found_x title_y=$found_y

    local traffic_mark
    traffic_mark="$(desk_sound_mark)"
    click_at $((title_x + 336)) $((title_y + 132))
    wait_alone "borderless main window after Start Game >>" 20 $main_w $main_h
    main_x=$found_x main_y=$found_y
    # The window may show before all of it is drawn.
    top_bar() { screen="$(desk_shot_root "$case_name.top_bar")"; desk_all '#808080' "$screen" $((main_x + 248)) "$main_y" 341 24; }
    desk_poll $answer_s top_bar \
        || fail "main window" "the grey top bar in its first rows" "$(desk_colours "$screen" $((main_x + 248)) "$main_y" 341 24)"
    heard "traffic sound after Start Game >>" traffic "$traffic_mark"

    # A house in cell (7, 4), bought with the pointer.
    desk_poll 30 desk_silent_now || fail "quiet before the purchase" "silence within 30 s" "sound going on"
    click_at $((main_x + 536 + 6)) $((main_y + 256 + 6))
    local beep_mark
    beep_mark="$(desk_sound_mark)"
    click_at $((main_x + map_x + 13 * 7 + 6)) $((main_y + map_y + 13 * 4 + 6))
    built() {
        screen="$(desk_shot_root "$case_name.house")"
        ! desk_all "$green" "$screen" $((main_x + map_x + 13 * 7)) $((main_y + map_y + 13 * 4)) 13 13
    }
    desk_poll $answer_s built || fail "house purchase" "cell (7, 4) built within $answer_s s" "still green"
    heard "beep of a purchase" beep "$beep_mark"

    # The reports come from loaded cities whose month step is next; each opens over its
    # parent and closes with Continue Game.
    write_empty_save 5 May 2005
    load_now
    wait_report "headlines after a loaded May" $headlines_w $headlines_h
    click_at $((report_x + 156)) $((report_y + 208))
    wait_report_gone "headlines' Continue Game" $headlines_w

    write_empty_save 12 December 2005
    load_now
    wait_report "year end after a loaded December" $year_end_w $year_end_h
    click_at $((report_x + 124)) $((report_y + 280))
    wait_report_gone "year end's Continue Game" $year_end_w

    click_at $((main_x + 204)) $((main_y + 16))
    desk_wait_game_exit 5 || fail "Exit Game" "the game ended within 5 s" "$desk_game_exit"
    [ "$desk_game_exit" = 0 ] || fail "Exit Game" "exit code 0" "$desk_game_exit: $(tail -n 3 "$desk_game_log")"
    weston_stop
}

# ---- Running them -------------------------------------------------------------------------

case_pid=""
watchdog_pid=""
finish() {
    desk_end "$case_pid"
    desk_end "$watchdog_pid"
    desk_stop
}
trap finish EXIT
trap 'echo "wayland: stopped"; exit 130' INT TERM
desk_start
echo "wayland: runtime $XDG_RUNTIME_DIR, sound server $desk_server at $PULSE_SERVER, scratch $desk_work"
(
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep 300 &
    nap=$!
    wait "$nap" && echo "wayland: no end after 300 s" && kill -TERM $$
) &
watchdog_pid=$!

failed=0
for name in "${chosen_cases[@]}"; do
    case_start="$(now_ms)"
    # A case runs in a subshell that ends its own game and Weston, whatever happens.
    (
        case_name="$name"
        [ -n "${E2E_TRACE:-}" ] && { PS4='+ $(date +%T.%N | cut -c1-12) '; set -x; }
        trap 'desk_stop_game; weston_stop' EXIT
        trap 'exit 143' TERM
        "case_$name"
    ) &
    case_pid=$!
    status=0
    wait "$case_pid" || status=$?
    case_pid=""
    seconds="$(awk -v ms=$(($(now_ms) - case_start)) 'BEGIN { printf "%.1f", ms / 1000 }')"
    if [ $status -eq 0 ]; then
        echo "PASS [$name] (${seconds} s)"
    else
        echo "FAIL [$name] (${seconds} s)"
        failed=$((failed + 1))
    fi
done

if [ $failed -ne 0 ]; then
    echo "wayland: $failed case(s) failed; screenshots and logs in $desk_work"
    exit 1
fi
echo "wayland: all cases passed"
finish
trap - EXIT
rm -rf "$desk_work"
