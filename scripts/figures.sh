#!/usr/bin/env bash
# Measures the installed game as a player runs it, next to a minimal Qt Widgets program
# with one QSoundEffect built the same way (bench/minimal_qt), and prints a table:
#   - start-up: from starting the program to its first window being mapped (median of 5);
#   - idle CPU: utime + stime from /proc over 20 s with the main window open and nothing
#     done, as % of one core;
#   - resident memory (VmRSS) at the end of those 20 s;
# then runs tessara_bench and prints its medians. Runs under a private Xvfb and PulseAudio
# null sink (tests/e2e/desktop.sh); touches no display, sound server or saved game of yours.
#   scripts/figures.sh              builds in build/figures
#   BUILD=/some/dir scripts/figures.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${bench_packages[@]}" "${e2e_packages[@]}"
# shellcheck source=tests/e2e/desktop.sh
source "$here/tests/e2e/desktop.sh"

build="${BUILD:-$here/build/figures}"
prefix="$build/figures-install"
idle_seconds=20
starts=5

echo "Building the game, tessara_bench and tessara_minimal_qt (Release) in $build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target tessara tessara_sounds tessara_icons tessara_bench tessara_minimal_qt \
    -j"$(nproc)" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

trap 'desk_stop; rm -rf "$desk_work"' EXIT
desk_start
clock_ticks="$(getconf CLK_TCK)"

# The commands of the two programs; each prints nothing and opens its first window.
game=("$prefix/tessara")
minimal=("$build/bin/tessara_minimal_qt" "$prefix/Sound/Traffic.wav")

start_program() {
    desk_game_log="$desk_work/program.log"
    env QT_QPA_PLATFORM=xcb "$@" >"$desk_game_log" 2>&1 &
    desk_game_pid=$!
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
    # Fields after the command name, which is in brackets and could hold spaces.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# "cpu% rss_MiB" of the running program over the idle seconds.
idle_figures() {
    local pid="$1" before after
    before="$(cpu_ticks "$pid")"
    sleep "$idle_seconds"
    after="$(cpu_ticks "$pid")"
    awk -v t=$((after - before)) -v hz="$clock_ticks" -v s="$idle_seconds" -v kib="$(rss_kib "$pid")" \
        'BEGIN { printf "%.2f %.1f\n", 100 * t / hz / s, kib / 1024 }'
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

echo "Starting each program $starts times"
measure_startups Tessara 442 198 "${game[@]}"
game_start="$startup_median"
measure_startups Minimal 589 480 "${minimal[@]}"
minimal_start="$startup_median"

echo "Leaving each one idle for $idle_seconds s"
start_program "${game[@]}"
desk_wait_window 20 Tessara 442 198 || desk_die "no title window"
desk_click "$desk_found" 336 132
desk_wait_window 10 Tessara 589 480 || desk_die "no main window"
# The pointer rests off the map, as a player's hand does away from the mouse.
desk_point "$desk_found" 560 100
read -r game_cpu game_rss < <(idle_figures "$desk_game_pid")
desk_stop_game

start_program "${minimal[@]}"
desk_wait_window 20 Minimal 589 480 || desk_die "no Minimal window"
read -r minimal_cpu minimal_rss < <(idle_figures "$desk_game_pid")
desk_stop_game

echo
printf '%-44s %12s %12s\n' "" "tessara" "minimal Qt"
printf '%-44s %9s ms %9s ms\n' "start to first window mapped (median of $starts)" "$game_start" "$minimal_start"
printf '%-44s %10s %% %10s %%\n' "CPU while idle over $idle_seconds s (of one core)" "$game_cpu" "$minimal_cpu"
printf '%-44s %8s MiB %8s MiB\n' "resident memory (VmRSS)" "$game_rss" "$minimal_rss"
echo
echo "tessara_bench, median of 5 repetitions:"
QT_QPA_PLATFORM=offscreen "$build/bin/tessara_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null \
    | awk '/_median/ { sub(/_median$/, "", $1); printf "  %-40s %10s %s\n", $1, $2, $3 }'
