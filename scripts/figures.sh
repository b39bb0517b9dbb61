#!/usr/bin/env bash
# Measures the installed game as a player runs it, next to a minimal Qt Widgets program
# built the same way that repaints a cell and plays a sound on one libpulse stream at each
# press (bench/minimal_qt), and next to the sound server's own tools, then prints the
# README's performance table for this run:
#   - start-up: from starting the program to its first window being mapped, as the X
#     server reports the map to a client listening on the root window (median of 5);
#   - in play: utime + stime of all threads over 60 s (main window open, nothing done,
#     the traffic sound at 1, 26 and 51 s), as % of one core;
#   - while silent, 38 to 50 s after the main window opened (no sound due, no window
#     opening): CPU, and wake-ups per second (context switches) of each thread;
#   - resident memory (VmRSS) at the end of those 60 s;
#   - the sound server's CPU over the same minute, against the same minute with paplay
#     playing Traffic.wav at the same moments and nothing else, each less what the server
#     spends in a minute with no client (measured over 10 s);
#   - beeps heard of ten purchases 0.5 s apart (ten plays of Beep.wav, each cutting the
#     last off, for the minimal program), counted on the sound server's monitor, and the
#     median time from each click (from starting paplay, for paplay) to the beep's onset
#     in that recording;
#   - CPU per 1,000 purchases (median of 3 runs of each program, in turn): the process's
#     and the server's CPU over 400 parks bought with the pointer, one click every 25 ms on
#     400 cells of the map, times 2.5; for the minimal program the same moves and clicks on
#     its window, where each click fills and repaints the cell and plays Beep.wav, cutting
#     the last off; for the server, the same clicks with paplay playing Beep.wav at each;
#   - time from the release of the button on "Exit Game" to the end of the process, the
#     traffic sound playing (median of 3);
# then runs tessara_bench and prints its medians. The CPU figures are taken with nothing
# recording the sound server: a recorder keeps its null sink rendering in small blocks,
# which a player's machine does not do. Runs in a private session (scripts/lib/session.sh):
# its own Xvfb and its own instance of the machine's sound server, PulseAudio or PipeWire,
# playing into a null sink; touches no display, sound server or saved game of yours.
#   scripts/figures.sh              builds in build/figures
#   BUILD=/some/dir scripts/figures.sh
#   GAME=/installed/folder scripts/figures.sh   measures that install of the game instead
#                                               (the minimal program and the benchmarks
#                                               still come from this tree)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${bench_packages[@]}" "${e2e_packages[@]}"
# The sound server the machine lacks, for TESSARA_SOUND_SERVER=other (scripts/lib/session.sh).
unpack_sound_servers "$here/build/unpacked"
# shellcheck source=scripts/lib/windows.sh
source "$here/scripts/lib/windows.sh"
# shellcheck source=scripts/lib/saved_game.sh
source "$here/scripts/lib/saved_game.sh"

build="${BUILD:-$here/build/figures}"
prefix="$build/figures-install"
idle_seconds=60
# A stretch of play with no sound due and no window opening: the second traffic sound
# (26 to 31 s) has been over for 7 s and the year end (36 s) is shown.
quiet_from=38
quiet_to=50
starts=5
# The machine is shared: a build here takes no more than its share of it.
jobs="$(($(nproc) < 8 ? $(nproc) : 8))"

echo "Building the game, tessara_bench and tessara_minimal_qt (Release) in $build"
nice cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARA_BUILD_BENCH=ON >/dev/null
nice cmake --build "$build" --target tessara tessara_sounds tessara_icons tessara_bench tessara_minimal_qt \
    -j"$jobs" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
game_folder="${GAME:-$prefix}"
[ -x "$game_folder/tessara" ] || session_die "no tessara in $game_folder"

trap 'session_stop; rm -rf "$session_work"' EXIT
session_start
# Nothing records the server until the figures of what is heard.
end_process "$session_recorder_pid"
session_recorder_pid=""
clock_ticks="$(getconf CLK_TCK)"

# A copy of the game's folder, so its saved game is never touched.
game_folder_copy="$session_work/game"
cp -a "$game_folder" "$game_folder_copy"
rm -rf "$game_folder_copy/SaveData"
game=("$game_folder_copy/tessara")
beep_file="$game_folder_copy/Sound/Beep.wav"
traffic_file="$game_folder_copy/Sound/Traffic.wav"
# The minimal program's window is made the size of the game's main window (windows.sh).
minimal_program="$build/bin/tessara_minimal_qt"
minimal_size="${main_w}x${main_h}"
minimal=("$minimal_program" "$minimal_size" "$traffic_file")

# Seconds since the epoch, to the microsecond.
stamp() { perl -MTime::HiRes=time -e 'printf "%.6f\n", time'; }

# Sets startup to the milliseconds from starting the program to the X server mapping its
# first window, which a listener on the root window stamps as the notice comes. The
# program is left running.
startup_ms() { # command...
    local maps="$session_work/maps.$RANDOM" listener
    : >"$maps"
    stdbuf -oL xev -root -event substructure \
        > >(perl -MTime::HiRes=time -ne 'BEGIN { $| = 1 } printf "%.6f\n", time if /^MapNotify/' >"$maps") &
    listener=$!
    # xev says nothing once it listens: give it the time to select its events.
    sleep 0.5
    local started
    started="$(stamp)"
    session_start_program "$@"
    wait_until 20 test -s "$maps" || session_die "no window of $1 mapped within 20 s"
    startup="$(awk -v t="$started" 'NR == 1 { printf "%.0f\n", ($1 - t) * 1000 }' "$maps")"
    end_process "$listener"
    rm -f "$maps"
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

# The same by thread name, per second over the seconds given: "name=rate" words, the
# busiest first, for the threads that woke at all.
changes_by_name() { # first second seconds
    awk -v s="$3" 'NR == FNR { was[$1] = $2; next }
        { n[$3] += $2 - ($1 in was ? was[$1] : 0) }
        END { for (t in n) if (n[t] > 0) printf "%s=%.2f\n", t, n[t] / s }' <(echo "$1") <(echo "$2") \
        | sort -t= -k2,2nr | tr '\n' ' ' | sed 's/ $//'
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

# The sound server's processes: PulseAudio, or PipeWire's pulse server and the daemon that
# mixes for it.
server_pids() { echo "$session_pulse_pid" ${session_pipewire_pid:+"$session_pipewire_pid"}; }

server_ns() {
    local pid
    for pid in $(server_pids); do cpu_ns "$pid"; done
}

server_switches() {
    local pid
    for pid in $(server_pids); do switches "$pid"; done
}

# Milliseconds of the server's CPU between two lists of server_ns.
server_ms_between() { awk -v ns="$(changes_between "$1" "$2")" 'BEGIN { printf "%.1f\n", ns / 1e6 }'; }

# "idle_cpu% silent_cpu% wakeups_per_s rss_MiB server_ms server_switches_per_s" of the
# running program, its window open since the moment in ms; writes the wake-ups per second
# of each of its threads while silent to the file thread_wakes.
play_figures() { # pid opened_ms
    local pid="$1" opened="$2" t0 t1 t2 w1 w2 t3 s0 s1 v0 v1
    t0="$(cpu_ticks "$pid")"
    s0="$(server_ns)"
    v0="$(server_switches)"
    sleep_until "$opened" "$quiet_from"
    t1="$(cpu_ns "$pid")"
    w1="$(switches "$pid")"
    sleep_until "$opened" "$quiet_to"
    t2="$(cpu_ns "$pid")"
    w2="$(switches "$pid")"
    sleep_until "$opened" "$idle_seconds"
    t3="$(cpu_ticks "$pid")"
    s1="$(server_ns)"
    v1="$(server_switches)"
    changes_by_name "$w1" "$w2" $((quiet_to - quiet_from)) >"$session_work/thread_wakes"
    awk -v t=$((t3 - t0)) -v hz="$clock_ticks" -v s="$idle_seconds" -v quiet="$(changes_between "$t1" "$t2")" \
        -v woke="$(changes_between "$w1" "$w2")" -v kib="$(rss_kib "$pid")" \
        -v q=$((quiet_to - quiet_from)) -v server="$(server_ms_between "$s0" "$s1")" \
        -v sw="$(changes_between "$v0" "$v1")" \
        'BEGIN { printf "%.2f %.3f %.1f %.1f %s %.0f\n", 100 * t / hz / s, 100 * quiet / 1e9 / q, woke / q, kib / 1024, server, sw / s }'
}

# Sets startup_median for the command.
measure_startups() { # command...
    local run times=()
    # One start first, not counted: it fills the font and shader caches of the fresh home.
    startup_ms "$@"
    session_stop_game
    for ((run = 0; run < starts; run++)); do
        startup_ms "$@"
        times+=("$startup")
        session_stop_game
    done
    startup_median="$(printf '%s\n' "${times[@]}" | median)"
}

# Starts the game and plays "Start Game >>"; sets main to the main window and opened to
# the moment it was found.
open_game() {
    open_main_window "$game_folder_copy"
    opened="$(now_ms)"
}

# Takes a mark in the recording, appended to the file, and then clicks the middle of map
# cell (c, r) of the main window: the mark is taken as late before the click as xdotool
# allows.
marked_cell_click() { # marks c r
    xdotool mousemove --window "$main" "$(cell_mid_x "$2")" "$(cell_mid_y "$3")" \
        exec --sync --args 3 bash -c "stat -c %s '$session_recording' >>'$1'" click --delay 0 1
}

# The milliseconds from each mark in the file to the onset of the first sound of the
# kind after it (none when it is more than 400 ms later), one a line.
onsets_after_marks() { # marks start kind
    local marks="$1" start="$2" kind="$3"
    sound_segments_so_far "$start" | awk -v k="$kind" -v start="$start" -v rate="$sound_rate" '
        NR == FNR { at[++n] = ($1 - start) / 2 / rate * 1000; next }
        $5 == k { on[++m] = $1 }
        END { for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) if (on[j] >= at[i] - 10) {
            if (on[j] - at[i] <= 400) printf "%.0f\n", on[j] - at[i]; break } }' "$marks" -
}

# Beeps heard of ten purchases 0.5 s apart, starting 3 s after the first traffic sound
# ended; sets game_heard, and game_onset to the median ms from a click to its beep.
beep_figures() {
    sleep_until "$opened" 9
    # No tile chosen yet: each press buys unused land at no charge, with its beep.
    local k start marks="$session_work/game.marks"
    : >"$marks"
    start="$(sound_mark)"
    for ((k = 0; k < 10; k++)); do
        marked_cell_click "$marks" "$k" 20
        sleep 0.5
    done
    sleep 1
    game_heard="$(sound_segments_so_far "$start" | sound_count beep)"
    game_onset="$(onsets_after_marks "$marks" "$start" beep | median)"
}

# The same for ten plays of paplay 0.5 s apart, from starting it; sets paplay_onset.
paplay_onset_figures() {
    local k start marks="$session_work/paplay.marks" players=()
    : >"$marks"
    start="$(sound_mark)"
    for ((k = 0; k < 10; k++)); do
        sound_mark >>"$marks"
        paplay "$beep_file" &
        players+=($!)
        sleep 0.5
    done
    wait "${players[@]}"
    sleep 1
    paplay_onset="$(onsets_after_marks "$marks" "$start" beep | median)"
}

# The length of the first sound of the kind heard since the mark, once it has ended.
heard_ms() { # kind mark
    wait_sounds "$1" 1 "$2" 20 || session_die "no $1 heard: $(sound_segments_so_far "$2" | tr '\n' ';')"
    wait_until 20 silent_now || session_die "no silence after the $1"
    sound_segments_so_far "$2" | awk -v k="$1" '$5 == k { print $2; exit }'
}

# Ends the recording and starts it anew once the server is idle, so that the null sink has
# run as far ahead as it may and the recorder has just joined.
listen_after_idling() {
    end_process "$session_recorder_pid"
    wait_until 20 sound_server_idle || session_die "the server was not idle within 20 s"
    session_start_listening
}

# Sets whole_traffic and whole_beep to the ms heard of the first traffic sound and of a
# beep, whole_ahead and paplay_ahead to those of a beep of the game's and of paplay's just
# after the sink idled ahead.
whole_figures() {
    local start
    start="$(sound_mark)"
    open_game
    whole_traffic="$(heard_ms traffic "$start")"
    start="$(sound_mark)"
    click_cell 3 3
    whole_beep="$(heard_ms beep "$start")"
    listen_after_idling
    start="$(sound_mark)"
    click_cell 4 3
    whole_ahead="$(heard_ms beep "$start")"
    session_stop_game
    listen_after_idling
    start="$(sound_mark)"
    paplay "$beep_file"
    paplay_ahead="$(heard_ms beep "$start")"
}

# Sets cutoffs to three cut-offs against a reference stream (scripts/lib/listening.sh), on
# PipeWire: the traffic sound cut off by a purchase, as "a/b" with a the ms from the traffic
# sound's end to the beep's start and b from the reference's start to the beep's.
cutoff_figures() {
    cutoffs="– (PulseAudio's monitor is no timeline at the latency this needs)"
    [ "$session_server" = pipewire ] || return 0
    local run start old new reference
    cutoffs=""
    for run in 1 2 3; do
        start="$(sound_mark)"
        open_game
        wait_sounds traffic 1 "$start" 20 || session_die "no traffic sound"
        end_process "$session_recorder_pid"
        read -r old new reference < <(sound_cutoff_against_reference \
            mousemove --window "$main" "$(cell_mid_x 6)" "$(cell_mid_y 6)" click 1)
        session_start_listening
        session_stop_game
        cutoffs+="${cutoffs:+, }$((new - old))/$((new - reference)) ms"
    done
}

# The xdotool commands of 400 moves to the middle of a cell of the map's first 20
# columns and rows, each with a click, 25 ms apart, and the command given after each click.
pointer_moves() { # window [command...]
    local window="$1" c r
    shift
    moves=()
    for ((r = 0; r < 20; r++)); do
        for ((c = 0; c < 20; c++)); do
            moves+=(mousemove --window "$window" "$(cell_mid_x "$c")" "$(cell_mid_y "$r")" click --delay 0 1)
            (($# == 0)) || moves+=(exec --args $# "$@")
            moves+=(sleep 0.025)
        done
    done
}

# "program_ms server_ms" of CPU per 1,000 pointer purchases in the window: 400 moves and
# clicks, times 2.5. The game buys a park in each cell; the minimal program repaints the
# cell, which is the least such input can cost; a command given runs at each click.
pointer_cpu() { # window [command...]
    pointer_moves "$@"
    local before after server_before server_after
    before="$(cpu_ns "$session_game_pid")"
    server_before="$(server_ns)"
    xdotool "${moves[@]}"
    # The last beep has ended and the server has heard the last of every client.
    sleep 1
    after="$(cpu_ns "$session_game_pid")"
    server_after="$(server_ns)"
    awk -v ns="$(changes_between "$before" "$after")" -v server="$(changes_between "$server_before" "$server_after")" \
        'BEGIN { printf "%.0f %.0f\n", ns / 1e6 * 2.5, server / 1e6 * 2.5 }'
}

# The same for 400 parks bought: the park is chosen first. Writes the number of parks the
# game saved afterwards holds to the file parks.
purchase_figures() {
    choose_slot 1
    sleep 0.5
    pointer_cpu "$main"
    window_click "$main" "${save_at[@]}"
    local saved
    wait_until 5 find_save >/dev/null || session_die "no saved game after Save Game"
    saved="$(find_save)"
    # The map's lines come first; a park is code 1.
    head -n "$save_map_lines" "$saved" | tr -d ' \r' | grep -c '^1$' >"$session_work/parks" || true
}

find_save() { find "$session_work" -name save.dat -size +0 -print -quit | grep .; }

# Milliseconds from releasing the button on "Exit Game", 2 s after the main window opened
# (the traffic sound playing), to the process being gone. The pointer is there and the
# button down first; the release is stamped at once before xdotool sends it.
exit_ms() {
    open_game
    window_point "$main" "${exit_at[@]}"
    sleep_until "$opened" 2
    local released="$session_work/released" ended="$session_work/ended"
    rm -f "$released" "$ended"
    # Stamps the moment the process is gone, zombie or reaped, looking every 0.2 ms.
    perl -MTime::HiRes=time,usleep -e '
        my $stat = "/proc/$ARGV[0]/stat";
        for (my $until = time + 10; time < $until; usleep(200)) {
            open(my $f, "<", $stat) or last;
            my $line = <$f>;
            last if !defined $line || $line =~ /\) [ZX] /;
        }
        printf "%.6f\n", time' "$session_game_pid" >"$ended" &
    local watcher=$!
    xdotool mousedown 1 sleep 0.05 exec --sync --args 3 bash -c "perl -MTime::HiRes=time -e 'printf \"%.6f\\n\", time' >'$released'" \
        mouseup 1 &
    local clicker=$!
    wait "$watcher"
    [ -s "$released" ] || wait "$clicker"
    process_gone "$session_game_pid" || session_die "the game still runs 10 s after Exit Game"
    awk 'NR == FNR { r = $1; next } { printf "%.1f\n", ($1 - r) * 1000 }' "$released" "$ended"
    wait "$clicker" "$session_game_pid" 2>/dev/null || true
    session_game_pid=""
}

echo "Starting each program $starts times"
measure_startups "${game[@]}"
game_start="$startup_median"
measure_startups "${minimal[@]}"
minimal_start="$startup_median"

echo "The sound server with no client for 10 s"
s0="$(server_ns)"
sleep 10
s1="$(server_ns)"
server_idle="$(awk -v ms="$(server_ms_between "$s0" "$s1")" 'BEGIN { printf "%.1f\n", ms * 6 }')"

echo "Leaving each one in play for $idle_seconds s, and paplay playing the same"
open_game
# The pointer rests off the map, as a player's hand does away from the mouse.
window_point "$main" 560 100
play_figures "$session_game_pid" "$opened" >"$session_work/play"
read -r game_cpu game_quiet game_wakes game_rss game_server game_server_switches <"$session_work/play"
game_threads="$(cat "$session_work/thread_wakes")"
session_stop_game

session_start_program "${minimal[@]}"
window_wait 20 Minimal "$main_w" "$main_h" || session_die "no Minimal window"
play_figures "$session_game_pid" "$(now_ms)" >"$session_work/play"
read -r minimal_cpu minimal_quiet minimal_wakes minimal_rss minimal_server minimal_server_switches <"$session_work/play"
minimal_threads="$(cat "$session_work/thread_wakes")"
session_stop_game

# paplay alone, Traffic.wav at 1, 26 and 51 s as the game plays it.
started="$(now_ms)"
s0="$(server_ns)"
v0="$(server_switches)"
players=()
for at in 1 26 51; do
    sleep_until "$started" "$at"
    paplay "$traffic_file" &
    players+=($!)
done
sleep_until "$started" "$idle_seconds"
s1="$(server_ns)"
v1="$(server_switches)"
wait "${players[@]}"
paplay_server="$(server_ms_between "$s0" "$s1")"
paplay_server_switches="$(awk -v n="$(changes_between "$v0" "$v1")" -v s="$idle_seconds" 'BEGIN { printf "%.0f\n", n / s }')"

# One run of 400 clicks moves by up to half from the next on a shared machine, the game's
# and the minimal program's alike: three runs of each, in turn, and the median of each.
echo "400 purchases, three times, each followed by the same input on the minimal program;" \
    "then with paplay at each click"
game_runs=() game_server_runs=() minimal_runs=() minimal_server_runs=()
for round in 1 2 3; do
    open_game
    sleep 1
    purchase_figures >"$session_work/purchase"
    read -r game_purchase game_purchase_server <"$session_work/purchase"
    game_runs+=("$game_purchase") game_server_runs+=("$game_purchase_server")
    parks_bought="$(cat "$session_work/parks")"
    session_stop_game
    # The next round's parks are counted from its own save.
    find "$session_work" -name save.dat -delete

    # The beep at each press, on its one stream.
    session_start_program "$minimal_program" "$minimal_size" "$beep_file"
    window_wait 20 Minimal "$main_w" "$main_h" || session_die "no Minimal window"
    sleep 1
    pointer_cpu "$window_found" >"$session_work/purchase"
    read -r minimal_purchase minimal_purchase_server <"$session_work/purchase"
    minimal_runs+=("$minimal_purchase") minimal_server_runs+=("$minimal_purchase_server")
    session_stop_game
    echo "  round $round: the game $game_purchase ms, the minimal program $minimal_purchase ms per 1,000"
done
game_purchase="$(printf '%s\n' "${game_runs[@]}" | median)"
game_purchase_server="$(printf '%s\n' "${game_server_runs[@]}" | median)"
minimal_purchase="$(printf '%s\n' "${minimal_runs[@]}" | median)"
minimal_purchase_server="$(printf '%s\n' "${minimal_server_runs[@]}" | median)"
# Without a sound of its own, so that the server's figure is paplay's.
session_start_program "$minimal_program" "$minimal_size"
window_wait 20 Minimal "$main_w" "$main_h" || session_die "no Minimal window"
sleep 1
pointer_cpu "$window_found" paplay "$beep_file" >"$session_work/purchase"
read -r _ paplay_purchase_server <"$session_work/purchase"
session_stop_game

echo "Ten quick purchases, ten quick plays, ten plays of paplay"
session_start_listening
open_game
beep_figures
session_stop_game

minimal_start_mark="$(sound_mark)"
session_start_program "$minimal_program" "$minimal_size" "$beep_file" 10 500
window_wait 20 Minimal "$main_w" "$main_h" || session_die "no Minimal window"
sleep 7
minimal_heard="$(sound_segments_so_far "$minimal_start_mark" | sound_count beep)"
session_stop_game
paplay_onset_figures
echo "Every sound heard whole, also where the sink runs ahead; a cut-off against a reference"
whole_figures
cutoff_figures
end_process "$session_recorder_pid"
session_recorder_pid=""

echo "Exit Game, three times"
exits=()
for run in 1 2 3; do
    exits+=("$(exit_ms)")
done
game_exit="$(printf '%s\n' "${exits[@]}" | median)"

echo "tessara_bench, median of 5 repetitions"
bench="$(QT_QPA_PLATFORM=offscreen "$build/bin/tessara_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null \
    | awk '/_median/ { sub(/_median$/, "", $1); printf "%s %s %s\n", $1, $2, $3 }')"

# "less the idle server" of a minute's figure, never below zero.
caused() { awk -v ms="$1" -v idle="$server_idle" 'BEGIN { d = ms - idle; printf "%.1f\n", (d > 0 ? d : 0) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f ×", a / b; else print "–" }'; }

echo
echo "One run of scripts/figures.sh on $(date -u '+%Y-%m-%d'), $(nproc) cores, $(sed -n 's/^PRETTY_NAME="\(.*\)"/\1/p' /etc/os-release);"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg); game: $game_folder"
echo
echo "| | tessara | minimal Qt | paplay |"
echo "|---|---:|---:|---:|"
echo "| start to first window mapped (median of $starts starts) | $game_start ms | $minimal_start ms | – |"
echo "| CPU in play over $idle_seconds s, the traffic sound every 25 s (of one core) | $game_cpu % | $minimal_cpu % | – |"
echo "| CPU while silent ($quiet_from to $quiet_to s after the main window opened) | $game_quiet % | $minimal_quiet % | – |"
echo "| wake-ups per second while silent, all threads | $game_wakes | $minimal_wakes | – |"
echo "| resident memory (VmRSS) | $game_rss MiB | $minimal_rss MiB | – |"
echo "| sound server's CPU over that minute, less the idle server's $server_idle ms (minimal Qt: one play; paplay: Traffic.wav at 1, 26 and 51 s) | $(caused "$game_server") ms | $(caused "$minimal_server") ms | $(caused "$paplay_server") ms |"
echo "| sound server's wake-ups per second over that minute | $game_server_switches | $minimal_server_switches | $paplay_server_switches |"
echo "| beeps heard of ten purchases 0.5 s apart (minimal Qt: ten plays) | $game_heard of 10 | $minimal_heard of 10 | – |"
echo "| click to the beep's onset in the recording, median of ten (paplay: from its start) | $game_onset ms | – | $paplay_onset ms |"
echo "| CPU per 1,000 purchases (median of 3 runs of $parks_bought parks bought with the pointer, 25 ms apart; minimal Qt: the same moves and clicks, each repainting its cell and playing Beep.wav) | $game_purchase ms | $minimal_purchase ms | – |"
echo "| sound server's CPU per 1,000 purchases (paplay: Beep.wav started at each of the same clicks) | $game_purchase_server ms | $minimal_purchase_server ms | $paplay_purchase_server ms |"
echo "| sounds heard whole: ms of Traffic.wav, of Beep.wav, and of Beep.wav just after the null sink idled ahead with no one listening (the files: $(sound_file_ms "$traffic_file"), $(sound_file_ms "$beep_file") ms, heard by the same ear in 10 ms steps) | $whole_traffic, $whole_beep, $whole_ahead ms | – | –, –, $paplay_ahead ms |"
echo "| a cut-off against a reference stream started with the click, three runs: ms from the traffic sound's end to the beep / from the reference's start to the beep | $cutoffs | – | – |"
echo "| \"Exit Game\" to the end of the process (median of 3, a sound playing) | $game_exit ms | – | – |"
echo
echo "Wake-ups per second while silent, by thread: tessara ${game_threads:-none}; minimal Qt ${minimal_threads:-none}."
echo "Ratios: purchase CPU $(ratio "$game_purchase" "$minimal_purchase") the minimal program's;" \
    "server per purchase $(ratio "$game_purchase_server" "$paplay_purchase_server") paplay's;" \
    "server over the minute $(ratio "$(caused "$game_server")" "$(caused "$paplay_server")") paplay's."
echo
echo "tessara_bench, median of 5 repetitions:"
awk '{ printf "  %-40s %10s %s\n", $1, $2, $3 }' <<<"$bench"
echo
# The same as the README's sentence, each ratio from this run.
awk '{ ns[$1] = $2 } END {
    us = 1000
    printf "`tessara_bench` (median of 5): `GoDraw` for one purchase %.1f µs, for a whole map of new tiles %.0f µs (a plain fill of the map surface %.0f µs); ", ns["BM_GoDraw_OnePurchase"] / us, ns["BM_GoDraw_WholeMap"] / us, ns["BM_FillSurface"] / us
    printf "reading a full save %.1f µs, writing one %.1f µs, %.1f × and %.1f × one plain pass counting its line ends (%.1f µs).\n", ns["BM_SaveRead"] / us, ns["BM_SaveWrite"] / us, ns["BM_SaveRead"] / ns["BM_ScanLineEnds"], ns["BM_SaveWrite"] / ns["BM_ScanLineEnds"], ns["BM_ScanLineEnds"] / us
}' <<<"$bench"
