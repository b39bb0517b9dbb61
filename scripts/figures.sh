#!/usr/bin/env bash
# Measures the installed game as a player runs it, next to a minimal Qt Widgets program
# with one QSoundEffect built the same way (bench/minimal_qt), and prints a table:
#   - start-up: from starting the program to its first window being mapped (median of 5);
#   - idle CPU: utime + stime of all threads over 60 s in play (main window open, nothing
#     done, the traffic sound at 1, 26 and 51 s), as % of one core;
#   - while silent, 38 to 50 s after the main window opened (no sound due, no window
#     opening): CPU, and wake-ups per second (context switches of all its threads);
#   - resident memory (VmRSS) at the end of those 60 s;
#   - beeps heard of ten purchases 0.5 s apart (ten plays of Beep.wav, each stopping the
#     last, for the minimal program), counted on the sound server's monitor;
#   - CPU per 1,000 purchases: the process's CPU over 400 parks bought with the pointer
#     (25 ms apart, on 400 cells), times 2.5; for the minimal program, the same moves and
#     clicks on its window, which Qt hands through to nothing;
#   - time from the click on "Exit Game" to the end of the process, the traffic sound
#     playing (median of 3);
# then runs tessara_bench and prints its medians. Runs under a private Xvfb and PulseAudio
# null sink (tests/e2e/desktop.sh); touches no display, sound server or saved game of yours.
#   scripts/figures.sh              builds in build/figures
#   BUILD=/some/dir scripts/figures.sh
#   GAME=/installed/folder scripts/figures.sh   measures that install of the game instead
#                                               (the minimal program and the benchmarks
#                                               still come from this tree)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${bench_packages[@]}" "${e2e_packages[@]}"
# shellcheck source=tests/e2e/desktop.sh
source "$here/tests/e2e/desktop.sh"

build="${BUILD:-$here/build/figures}"
prefix="$build/figures-install"
idle_seconds=60
# A stretch of play with no sound due and no window opening: the second traffic sound
# (26 to 31 s) has been over for 7 s and the year end (36 s) is shown.
quiet_from=38
quiet_to=50
starts=5

echo "Building the game, tessara_bench and tessara_minimal_qt (Release) in $build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target tessara tessara_sounds tessara_icons tessara_bench tessara_minimal_qt \
    -j"$(nproc)" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
game_folder="${GAME:-$prefix}"
[ -x "$game_folder/tessara" ] || desk_die "no tessara in $game_folder"

trap 'desk_stop; rm -rf "$desk_work"' EXIT
desk_start
clock_ticks="$(getconf CLK_TCK)"

# A copy of the game's folder, so its saved game is never touched.
cp -a "$game_folder" "$desk_work/game"
rm -rf "$desk_work/game/SaveData"
game=("$desk_work/game/tessara")
minimal=("$build/bin/tessara_minimal_qt" "$desk_work/game/Sound/Traffic.wav")

start_program() {
    desk_game_log="$desk_work/program.log"
    env QT_QPA_PLATFORM=xcb "$@" >"$desk_game_log" 2>&1 &
    desk_game_pid=$!
    echo "$desk_game_pid" >"$desk_work/game.pid"
}

# Sets startup to the milliseconds from starting the program to its window (title, width,
# height) being mapped. Polled every 5 ms: finer than xdotool's own --sync, which looks
# twice a second. The program is left running.
startup_ms() {
    local title="$1" width="$2" height="$3"
    shift 3
    local started
    started="$(date +%s%N)"
    start_program "$@"
    local deadline=$(($(now_ms) + 20000))
    until desk_window "$title" "$width" "$height" >/dev/null; do
        (($(now_ms) < deadline)) || desk_die "no window \"$title\" within 20 s"
        sleep 0.005
    done
    startup=$((($(date +%s%N) - started) / 1000000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cpu_ticks() {
    # Fields after the command name, which is in brackets and could hold spaces. Counts
    # the threads that have ended too.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# CPU of each live thread in nanoseconds, finer than the clock ticks above, as "thread ns"
# lines; compare two with changes_between.
cpu_ns() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '{ print t, $1 }' "$task/schedstat" 2>/dev/null
    done
}

# Context switches of each live thread, as "thread count" lines: each is the thread going
# to sleep or being put off, so about one a wake-up.
switches() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v t="${task##*/}" '/ctxt_switches/ { n += $2 } END { print t, n + 0 }' "$task/status" 2>/dev/null
    done
}

# The change between two lists of "thread count" lines: the change of each thread in
# both, all of a thread new in the second (one that ended in between loses its last few).
changes_between() { # first second
    awk 'NR == FNR { was[$1] = $2; next } { n += $2 - ($1 in was ? was[$1] : 0) } END { print n + 0 }' \
        <(echo "$1") <(echo "$2")
}

rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# Sleeps until the seconds (may be fractional) after the moment in ms.
sleep_until() { # start_ms seconds
    local left
    left="$(awk -v t="$1" -v s="$2" -v now="$(now_ms)" 'BEGIN { l = (t + s * 1000 - now) / 1000; print (l > 0 ? l : 0) }')"
    sleep "$left"
}

# "idle_cpu% silent_cpu% wakeups_per_s rss_MiB" of the running program, its window open
# since the moment in ms.
play_figures() { # pid opened_ms
    local pid="$1" opened="$2" t0 t1 t2 w1 w2 t3
    t0="$(cpu_ticks "$pid")"
    sleep_until "$opened" "$quiet_from"
    t1="$(cpu_ns "$pid")"
    w1="$(switches "$pid")"
    sleep_until "$opened" "$quiet_to"
    t2="$(cpu_ns "$pid")"
    w2="$(switches "$pid")"
    sleep_until "$opened" "$idle_seconds"
    t3="$(cpu_ticks "$pid")"
    awk -v t=$((t3 - t0)) -v hz="$clock_ticks" -v s="$idle_seconds" -v quiet="$(changes_between "$t1" "$t2")" \
        -v woke="$(changes_between "$w1" "$w2")" -v kib="$(rss_kib "$pid")" \
        -v q=$((quiet_to - quiet_from)) \
        'BEGIN { printf "%.2f %.3f %.1f %.1f\n", 100 * t / hz / s, 100 * quiet / 1e9 / q, woke / q, kib / 1024 }'
}

# Sets startup_median for the command.
measure_startups() { # title width height command...
    local run times=()
    # One start first, not counted: it fills the font and shader caches of the fresh home.
    startup_ms "$@"
    desk_stop_game
    for ((run = 0; run < starts; run++)); do
        startup_ms "$@"
        times+=("$startup")
        desk_stop_game
    done
    startup_median="$(printf '%s\n' "${times[@]}" | median)"
}

# Starts the game and plays "Start Game >>"; sets main to the main window and opened to
# the moment it was found.
open_game() {
    start_program "${game[@]}"
    desk_wait_window 20 Tessara 442 198 || desk_die "no title window"
    desk_click "$desk_found" 336 132
    desk_wait_window 10 Tessara 589 480 || desk_die "no main window"
    main="$desk_found"
    opened="$(now_ms)"
}

# Clicks the middle of map cell (c, r) of the main window.
cell_click() { desk_click "$main" $((13 * $1 + 6)) $((24 + 13 * $2 + 6)); }

# Beeps heard of ten purchases 0.5 s apart, starting 3 s after the first traffic sound
# ended.
beep_figures() {
    sleep_until "$opened" 9
    # No tile chosen yet: each press buys unused land at no charge, with its beep.
    local k start
    start="$(desk_sound_mark)"
    for ((k = 0; k < 10; k++)); do
        cell_click "$k" 20
        sleep 0.5
    done
    sleep 1
    desk_sound_segments_so_far "$start" | desk_sound_count beep
}

# CPU in ms per 1,000 pointer actions of a purchase: 400 moves to a cell of the rows 0 to 9
# of the window, each with a click, 25 ms apart. The game buys a park in each cell; the
# minimal program only hands them through Qt, which is the least such input can cost.
pointer_cpu() { # window
    local moves=() c r
    for ((r = 0; r < 10; r++)); do
        for ((c = 0; c < 40; c++)); do
            moves+=(mousemove --window "$1" $((13 * c + 6)) $((24 + 13 * r + 6)) click 1 sleep 0.025)
        done
    done
    local before after
    before="$(cpu_ns "$desk_game_pid")"
    xdotool "${moves[@]}"
    sleep 0.5
    after="$(cpu_ns "$desk_game_pid")"
    awk -v ns="$(changes_between "$before" "$after")" 'BEGIN { printf "%.0f\n", ns / 1e6 * 2.5 }'
}

# The same for 400 parks bought: the park is chosen first.
purchase_figures() {
    desk_click "$main" 534 198
    sleep 0.5
    pointer_cpu "$main"
}

# Milliseconds from clicking "Exit Game", 2 s after the main window opened (the traffic
# sound playing), to the process being gone. The pointer is there first; the click is
# sent in the background, since xdotool itself takes a while to end once the window has
# gone. Counts xdotool's own start and its 12 ms between press and release.
exit_ms() {
    open_game
    desk_point "$main" 204 16
    sleep_until "$opened" 2
    local clicked
    clicked="$(date +%s%N)"
    xdotool click 1 &
    local clicker=$!
    local deadline=$(($(now_ms) + 10000))
    until desk_gone "$desk_game_pid"; do
        (($(now_ms) < deadline)) || desk_die "the game still runs 10 s after Exit Game"
        sleep 0.001
    done
    echo $((($(date +%s%N) - clicked) / 1000000))
    wait "$clicker" "$desk_game_pid" 2>/dev/null || true
    desk_game_pid=""
}

echo "Starting each program $starts times"
measure_startups Tessara 442 198 "${game[@]}"
game_start="$startup_median"
measure_startups Minimal 589 480 "${minimal[@]}"
minimal_start="$startup_median"

echo "Leaving each one in play for $idle_seconds s"
open_game
# The pointer rests off the map, as a player's hand does away from the mouse.
desk_point "$main" 560 100
read -r game_cpu game_quiet game_wakes game_rss < <(play_figures "$desk_game_pid" "$opened")
desk_stop_game

start_program "${minimal[@]}"
desk_wait_window 20 Minimal 589 480 || desk_die "no Minimal window"
read -r minimal_cpu minimal_quiet minimal_wakes minimal_rss < <(play_figures "$desk_game_pid" "$(now_ms)")
desk_stop_game

echo "Ten quick purchases, ten quick plays, 400 purchases"
open_game
game_heard="$(beep_figures)"
game_purchase="$(purchase_figures)"
desk_stop_game

minimal_start_mark="$(desk_sound_mark)"
start_program "$build/bin/tessara_minimal_qt" "$desk_work/game/Sound/Beep.wav" 10 500
desk_wait_window 20 Minimal 589 480 || desk_die "no Minimal window"
sleep 7
minimal_heard="$(desk_sound_segments_so_far "$minimal_start_mark" | desk_sound_count beep)"
desk_stop_game

# Without a sound to play, so that nothing but the pointer's input costs it anything.
start_program "$build/bin/tessara_minimal_qt"
desk_wait_window 20 Minimal 589 480 || desk_die "no Minimal window"
sleep 1
minimal_purchase="$(pointer_cpu "$desk_found")"
desk_stop_game

echo "Exit Game, three times"
exits=()
for run in 1 2 3; do
    exits+=("$(exit_ms)")
done
game_exit="$(printf '%s\n' "${exits[@]}" | median)"

echo
printf '%-62s %12s %12s\n' "" "tessara" "minimal Qt"
printf '%-62s %9s ms %9s ms\n' "start to first window mapped (median of $starts)" "$game_start" "$minimal_start"
printf '%-62s %10s %% %10s %%\n' "CPU in play over $idle_seconds s, traffic sound every 25 s (of one core)" "$game_cpu" "$minimal_cpu"
printf '%-62s %10s %% %10s %%\n' "CPU while silent, $quiet_from to $quiet_to s after the window opened" "$game_quiet" "$minimal_quiet"
printf '%-62s %12s %12s\n' "wake-ups per second while silent (all threads)" "$game_wakes" "$minimal_wakes"
printf '%-62s %8s MiB %8s MiB\n' "resident memory (VmRSS)" "$game_rss" "$minimal_rss"
printf '%-62s %12s %12s\n' "beeps heard of ten purchases 0.5 s apart (minimal: plays)" "$game_heard of 10" "$minimal_heard of 10"
printf '%-62s %9s ms %9s ms\n' "CPU per 1,000 purchases with the pointer (minimal: same input)" "$game_purchase" "$minimal_purchase"
printf '%-62s %9s ms %12s\n' "\"Exit Game\" to the end of the process (median of 3)" "$game_exit" "–"
echo
echo "tessara_bench, median of 5 repetitions:"
QT_QPA_PLATFORM=offscreen "$build/bin/tessara_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null \
    | awk '/_median/ { sub(/_median$/, "", $1); printf "  %-40s %10s %s\n", $1, $2, $3 }'
