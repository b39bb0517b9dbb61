#!/usr/bin/env bash
# The game as a player gets it from its Debian package, and a folder install that its player
# cannot write into, each played on a private desktop (scripts/lib/session.sh).
#   tests/e2e/package.sh build <source folder> <output folder>
#       builds the package from a throwaway copy of the tracked files (nothing is written
#       into the source folder), lints it and checks what it holds; leaves the .deb and
#       lintian's words in the output folder
#   tests/e2e/package.sh play <output folder>
#       unpacks the package into a scratch root and plays it from there: the title, a
#       purchase heard, "Save Game" into the player's data folder and nothing into the
#       unpacked tree, "Load Game" in a new run
#   tests/e2e/package.sh other_user <build folder>
#       installs the build into a folder owned by root and plays it as nobody, who cannot
#       write there: the saved game lands in nobody's data folder. Needs root, to switch
#       users; without root it says so and exits 77, which ctest counts as skipped
# The conditions handed to desk_poll are functions that only it calls.
# shellcheck disable=SC2317
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/session.sh
source "$here/../../scripts/lib/session.sh"
readonly app_id=org.tessaragame.tessara

case_name="${1:-}"
scratch=""
fail() {
    echo "FAIL [$case_name] $1"
    echo "    expected: $2"
    echo "    seen:     $3"
    [ -n "$desk_work" ] && echo "    (screenshots and logs kept in $desk_work)"
    [ -n "$scratch" ] && echo "    (the build and its log kept in $scratch)"
    exit 1
}

check_eq() { # what expected seen
    [ "$2" = "$3" ] || fail "$1" "$2" "$3"
}

# ---- Building the package -----------------------------------------------------------------

# What the package must hold, and nothing else: the files of the system layout.
readonly expected_files="./usr/games/tessara
./usr/share/applications/$app_id.desktop
./usr/share/doc/tessara/changelog.gz
./usr/share/doc/tessara/copyright
./usr/share/games/tessara/Sound/Beep.wav
./usr/share/games/tessara/Sound/Traffic.wav
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/16x16/apps/$app_id.png
./usr/share/icons/hicolor/24x24/apps/$app_id.png
./usr/share/icons/hicolor/256x256/apps/$app_id.png
./usr/share/icons/hicolor/32x32/apps/$app_id.png
./usr/share/icons/hicolor/48x48/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/man/man6/tessara.6.gz
./usr/share/metainfo/$app_id.metainfo.xml"

case_build() {
    local source="$1" output="$2"
    source="$(cd "$source" && pwd)"
    mkdir -p "$output"
    output="$(cd "$output" && pwd)"
    rm -f "$output"/tessara_*.deb "$output/lintian.txt"
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-package.XXXXXX")"
    local before
    before="$(git -C "$source" status --porcelain --ignored -- debian)" \
        || fail "source folder" "a git checkout" "git status failed in $source"

    # dpkg-buildpackage writes the package beside the folder it builds: one level down.
    local tree="$scratch/tessara"
    mkdir "$tree"
    git -C "$source" ls-files -z | (cd "$source" && tar --null -T - -cf -) | tar -x -C "$tree" \
        || fail "copy of the tracked files" "copied into $tree" "tar failed"
    local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    echo "package: building in $tree with $jobs jobs"
    (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
        >"$scratch/build.log" 2>&1 </dev/null \
        || fail "dpkg-buildpackage -us -uc -b" "a package" "it failed; its last lines:
$(tail -n 30 "$scratch/build.log")"
    local debs=("$scratch"/tessara_*.deb)
    if [ ! -f "${debs[0]}" ] || [ ${#debs[@]} -ne 1 ]; then
        fail "the package" "one tessara_*.deb" "$(ls "$scratch")"
    fi
    local deb="${debs[0]}"
    check_eq "the source folder's debian/ after the build" "$before" \
        "$(git -C "$source" status --porcelain --ignored -- debian)"

    # Every tag lintian has, info and pedantic too, is shown; an error or a warning fails.
    local status=0
    lintian --pedantic --display-info --fail-on error,warning "$deb" >"$output/lintian.txt" \
        2>"$scratch/lintian.stderr" || status=$?
    echo "package: lintian --pedantic --display-info $(basename "$deb"):"
    sed 's/^/    /' "$output/lintian.txt"
    [ $status -eq 0 ] || fail "lintian" "no error and no warning" "exit code $status:
$(cat "$output/lintian.txt" "$scratch/lintian.stderr")"

    check_eq "files in the package" "$expected_files" \
        "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
    # The program is on the PATH, so the menu entry names it alone.
    check_eq "the menu entry's Exec" "Exec=tessara" \
        "$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$app_id.desktop" | grep '^Exec=')"
    cp "$deb" "$output/"
    echo "package: $(basename "$deb") built and linted"
    rm -rf "$scratch"
}

# ---- Playing ---------------------------------------------------------------------------------

readonly green='#008000' grey='#808080'
readonly main_w=589 main_h=480 title_w=442 title_h=198
readonly -a load_at=(40 16) save_at=(124 16) exit_at=(204 16) park_slot=(528 192)
readonly map_y=24 cell=13
readonly -a funds_box=(410 464 175 16)
main=""
screen=""
reference=""    # a screenshot of the main window with no palette slot chosen

# Starts the game in the folder (VAR=value words before it change its environment) and
# plays "Start Game >>"; leaves main set to the main window.
start_game() {
    desk_start_game "$@"
    desk_wait_window 20 Tessara "$title_w" "$title_h" \
        || fail "title window" "a window \"Tessara\" of ${title_w}x${title_h} within 20 s" \
            "none; the game said: $(tail -n 5 "$desk_game_log")"
    desk_click "$desk_found" 336 132
    desk_wait_window 10 Tessara "$main_w" "$main_h" \
        || fail "Start Game >>" "the main window, ${main_w}x${main_h}, within 10 s" \
            "none; the game said: $(tail -n 5 "$desk_game_log")"
    main="$desk_found"
    # The funds label shows something once the start-up funding has run: only then can a
    # purchase be paid for.
    funds_shown() { shoot funds; [ "$(desk_ink_columns "$grey" "$screen" "${funds_box[@]}")" != none ]; }
    desk_poll 5 funds_shown || fail "funds label" "text in the funds label within 5 s" "an empty label"
    reference="$screen"
}

shoot() { screen="$(desk_shot "$main" "$main_w" "$main_h" "$case_name.$1")"; }

# Cell (c, r) of the map shows the palette's park, pixel for pixel.
park_in_cell() { # c r
    shoot "park.$1.$2"
    [ "$(desk_differing_pixels "$screen" $((cell * $1)) $((map_y + cell * $2)) \
        "$reference" "${park_slot[@]}" 13 13)" = 0 ]
}

cell_green() { # c r
    desk_all "$green" "$screen" $((cell * $1)) $((map_y + cell * $2)) 13 13
}

# The traffic sound, a second after the main window opened, is over.
wait_traffic_over() { # mark taken as the main window opened
    traffic_heard() { (($(desk_sound_segments_so_far "$1" | desk_sound_count traffic) >= 1)); }
    desk_poll 10 traffic_heard "$1" \
        || fail "traffic sound" "the traffic sound within 10 s of the main window" \
            "$(desk_sound_segments_so_far "$1")"
    desk_poll 15 desk_silent_now || fail "quiet" "the speakers silent within 15 s" "sound going on"
}

# Buys a park in cell (c, r) and expects it drawn.
buy_park() { # c r
    desk_click "$main" $((park_slot[0] + 6)) $((park_slot[1] + 6))
    desk_click "$main" $((cell * $1 + 6)) $((map_y + cell * $2 + 6))
    desk_poll 3 park_in_cell "$1" "$2" || fail "a park bought in cell ($1,$2)" "the park drawn there" \
        "$(desk_colours "$screen" $((cell * $1)) $((map_y + cell * $2)) 13 13)"
}

# The same, and its beep, the game's own sound, heard.
buy_park_heard() { # c r
    local mark
    mark="$(desk_sound_mark)"
    buy_park "$1" "$2"
    beep_heard() { (($(desk_sound_segments_so_far "$mark" | desk_sound_count beep) >= 1)); }
    desk_poll 3 beep_heard || fail "the park's purchase" "the beep of Sound/Beep.wav within 3 s" \
        "$(desk_sound_segments_so_far "$mark" | awk '{ printf "%s at %d ms; ", $5, $1 } END { if (!NR) print "nothing" }')"
}

# Clicks "Save Game" and waits for the file.
save_into() { # save file
    desk_click "$main" "${save_at[@]}"
    desk_poll 5 test -s "$1" \
        || fail "Save Game" "$1 written within 5 s" "no file; the game said: $(tail -n 5 "$desk_game_log")"
    check_eq "saved lines" 1367 "$(wc -l <"$1")"
    check_eq "the park's line (cell 2,2) in the saved game" " 1 " "$(sed -n 71p "$1" | tr -d '\r')"
}

exit_game() {
    desk_click "$main" "${exit_at[@]}"
    desk_wait_game_exit 5 || fail "Exit Game" "the game ended within 5 s" "$desk_game_exit"
    check_eq "exit code after Exit Game" 0 "$desk_game_exit"
}

# A new run of the game, "Load Game", and the park is back.
load_brings_it_back() { # VAR=value... folder
    start_game "$@"
    cell_green 2 2 || fail "a new game" "cell (2,2) unused land" "$(desk_colours "$screen" 26 50 13 13)"
    desk_click "$main" "${load_at[@]}"
    desk_poll 3 park_in_cell 2 2 || fail "Load Game" "the saved park drawn in cell (2,2) within 3 s" \
        "$(desk_colours "$screen" 26 50 13 13)"
    exit_game
}

# Everything under a folder, with sizes and times, to see that nothing was written there.
tree_listing() {
    find "$1" -printf '%p %y %s %T@\n' | sort
}

case_play() {
    local output="$1" debs
    debs=("$output"/tessara_*.deb)
    [ -f "${debs[0]}" ] || fail "the package" "a tessara_*.deb in $output" "none: run the build case first"
    trap desk_stop EXIT
    desk_start
    echo "package: display $DISPLAY, sound server $PULSE_SERVER, scratch $desk_work"
    local root="$desk_work/root" data="$desk_work/data"
    dpkg-deb -x "${debs[0]}" "$root" || fail "dpkg-deb -x" "the package unpacked" "it failed"
    local unpacked
    unpacked="$(tree_listing "$root")"
    local save="$data/tessara/SaveData/save.dat"

    local opened
    opened="$(desk_sound_mark)"
    start_game XDG_DATA_HOME="$data" "$root/usr/games"
    wait_traffic_over "$opened"
    buy_park_heard 2 2
    save_into "$save"
    exit_game
    check_eq "the unpacked tree after Save Game" "$unpacked" "$(tree_listing "$root")"

    load_brings_it_back XDG_DATA_HOME="$data" "$root/usr/games"
    check_eq "the unpacked tree after Load Game" "$unpacked" "$(tree_listing "$root")"
    echo "package: played from $root/usr/games/tessara, saved into $save"
    desk_stop
    trap - EXIT
    rm -rf "$desk_work"
}

case_other_user() {
    local build="$1"
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP [other_user] playing as another user needs root, to switch to that user;" \
            "run this case as root (./test.sh in CI is)"
        exit 77
    fi
    local player=nobody group
    group="$(id -gn "$player")" || fail "user $player" "a user $player" "none on this machine"
    trap desk_stop EXIT
    desk_start
    echo "package: display $DISPLAY, scratch $desk_work"
    # A folder nobody can walk through but not write into, like an administrator's /opt.
    local outside="$desk_work/as-$player"
    mkdir -m 755 "$outside" "$outside/opt"
    chmod 711 "$desk_work"
    local folder="$outside/opt/tessara"
    (umask 022 && cmake --install "$build" --prefix "$folder" >"$desk_work/install.log" 2>&1) \
        || fail "cmake --install" "the game installed into $folder" "$(tail -n 5 "$desk_work/install.log")"
    local installed
    installed="$(tree_listing "$folder")"
    # The player's own home and runtime folder, and a client setting that starts no sound
    # server: the player has none, and the game plays silently.
    local home="$outside/home" run="$outside/run"
    mkdir -m 700 "$home" "$run"
    printf 'autospawn = no\n' >"$outside/client.conf"
    chmod 644 "$outside/client.conf"
    chown "$player:$group" "$home" "$run"
    # desk_start_game starts <folder>/tessara: this one becomes the player, then the game.
    local wrapper="$outside/start"
    mkdir -m 755 "$wrapper"
    cat >"$wrapper/tessara" <<EOF
#!/bin/sh
exec setpriv --reuid=$player --regid=$group --clear-groups \\
    env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$run" \\
    QT_QPA_PLATFORM=xcb PULSE_SERVER="unix:$run/no-sound-server" PULSE_CLIENTCONFIG="$outside/client.conf" \\
    DBUS_SESSION_BUS_ADDRESS="unix:path=$run/no-bus" "$folder/tessara"
EOF
    chmod 755 "$wrapper/tessara"
    setpriv --reuid="$player" --regid="$group" --clear-groups test -w "$folder" \
        && fail "the install folder" "not writable by $player" "writable"

    local save="$home/.local/share/tessara/SaveData/save.dat"
    start_game "$wrapper"
    buy_park 2 2
    save_into "$save"
    check_eq "owner of the saved game" "$player" "$(stat -c %U "$save")"
    exit_game
    check_eq "the install folder after Save Game" "$installed" "$(tree_listing "$folder")"
    load_brings_it_back "$wrapper"
    echo "package: played as $player from $folder, saved into $save"
    desk_stop
    trap - EXIT
    rm -rf "$desk_work"
}

case "$case_name" in
build) [ $# -eq 3 ] || { echo "usage: $0 build <source folder> <output folder>" >&2; exit 2; } ;;
play | other_user) [ $# -eq 2 ] || { echo "usage: $0 $case_name <folder>" >&2; exit 2; } ;;
*) echo "usage: $0 build|play|other_user ..." >&2; exit 2 ;;
esac
shift
"case_$case_name" "$@"
echo "PASS [$case_name]"
