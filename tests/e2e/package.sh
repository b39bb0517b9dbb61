#!/usr/bin/env bash
# The game as a player gets it from its Debian package, and a folder install that its player
# cannot write into, each played in the private session of scripts/lib/session.sh.
#   tests/e2e/package.sh build <source folder> <output folder>
#       builds the package from a throwaway copy of the files git tracks (nothing is
#       written into the source folder, which must be a git checkout), lints it and checks
#       what it holds; leaves the .deb and lintian's words in the output folder
#   tests/e2e/package.sh play <output folder>
#       unpacks the package into a scratch root and plays it from there: the title, a
#       purchase heard, "Save Game" into the player's data folder and nothing into the
#       unpacked tree, "Load Game" in a new run
#   tests/e2e/package.sh other_user <build folder>
#       installs the build into a folder owned by root and plays it as nobody, who cannot
#       write there: the saved game lands in nobody's data folder. Needs root, to switch
#       users; without root it says so and exits 77, which ctest counts as skipped
# What a case waits for is a function beside it, which only wait_until calls. Needs git,
# dpkg-buildpackage and lintian (scripts/packages.sh's package_packages) to build, and what
# scripts/lib/session.sh and windows.sh need to play.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/e2e/suite.sh
source "$here/suite.sh"

# ---- Building the package -----------------------------------------------------------------

# What the package must hold, and nothing else: the files of the system layout, the
# translations among them.
readonly expected_files="./usr/games/tessara
./usr/share/applications/$app_id.desktop
./usr/share/doc/tessara/changelog.gz
./usr/share/doc/tessara/copyright
./usr/share/games/tessara/Sound/Beep.wav
./usr/share/games/tessara/Sound/Traffic.wav
./usr/share/games/tessara/translations/tessara_de.qm
./usr/share/games/tessara/translations/tessara_es.qm
./usr/share/games/tessara/translations/tessara_fr.qm
./usr/share/games/tessara/translations/tessara_it.qm
./usr/share/games/tessara/translations/tessara_pl.qm
./usr/share/games/tessara/translations/tessara_pt_BR.qm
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
    local scratch
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-package.XXXXXX")"
    case_kept="the build and its log kept in $scratch"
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
    # Its temporary files (mldbm-elf-*, which it leaves) go into the scratch folder, which goes.
    # appstream 1.0 (Debian 13) warns that the metainfo names no homepage, and lintian calls
    # that a failed validation: the game has none yet. Where it is the validator's only
    # warning or error that one tag is let through; installed_files.sh accepts that alone.
    local metainfo="$scratch/$app_id.metainfo.xml" validated let_through=()
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/metainfo/$app_id.metainfo.xml" >"$metainfo" \
        || fail "the package's metainfo" "in the package" "not found in $deb"
    validated="$(appstreamcli validate --no-net "$metainfo" 2>&1 | grep -E '^[EW]: ')"
    if [ "$(sed -E 's/^W: [^ ]+: url-homepage-missing$/homepage/' <<<"$validated")" = homepage ]; then
        let_through=(--suppress-tags appstream-metadata-validation-failed)
    fi
    local status=0
    TMPDIR="$scratch" lintian --pedantic --display-info --fail-on error,warning "${let_through[@]}" "$deb" \
        >"$output/lintian.txt" 2>"$scratch/lintian.stderr" || status=$?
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
    version_bumped_alone_fails "$tree" "$scratch"
    rm -rf "$scratch"
}

# A new version in the changelog alone, as `dch -v` writes it, fails the package build in
# its configure step, before a package is made that calls itself the new version and
# says the old one.
version_bumped_alone_fails() { # tree scratch
    local tree="$1" scratch="$2" changelog="$1/debian/changelog" version trailer
    version="$(dpkg-parsechangelog -l "$changelog" -SVersion)"
    trailer="$(grep -m1 '^ -- ' "$changelog")"
    { printf 'tessara (%s.1) unstable; urgency=medium\n\n  * A new version.\n\n%s\n\n' \
        "$version" "$trailer"; cat "$changelog"; } >"$scratch/changelog"
    mv "$scratch/changelog" "$changelog"
    rm -f "$scratch"/tessara_*.deb
    (cd "$tree" && dpkg-buildpackage -us -uc -b) >"$scratch/bumped.log" 2>&1 </dev/null \
        && fail "a package build with version $version.1 in the changelog alone" "it fails" \
            "it built $(cd "$scratch" && ls tessara_*.deb)"
    local said="debian/changelog's newest entry is version $version.1"
    # CMake wraps its message's lines.
    tr -s ' \n' '  ' <"$scratch/bumped.log" | grep -qF "$said" \
        || fail "the failed build with version $version.1 in the changelog alone" "it says: $said ..." \
            "$(tail -n 15 "$scratch/bumped.log")"
    echo "package: version $version.1 in the changelog alone fails the build"
}

# ---- Playing ---------------------------------------------------------------------------------

reference=""    # a screenshot of the main window with no palette slot chosen

# Starts the game in the folder (VAR=value words before it change its environment) and
# plays "Start Game >>"; leaves main set to the main window, and reference once a
# purchase can be paid for.
start_game() {
    open_main_window "$@"
    wait_funds_shown
    reference="$screen"
}

# Cell (c, r) of the map shows the palette's park, pixel for pixel.
park_in_cell() { # c r
    main_shot "park.$1.$2"
    [ "$(shot_differing_pixels "$screen" "$(cell_x "$1")" "$(cell_y "$2")" \
        "$reference" "${slot_x[1]}" "${slot_y[1]}" "$cell" "$cell")" = 0 ]
}

# The traffic sound, a second after the main window opened, is over.
wait_traffic_over() { # mark taken as the main window opened
    wait_sounds traffic 1 "$1" 20 \
        || fail "traffic sound" "the traffic sound within 20 s of the main window" \
            "$(sound_segments_so_far "$1")"
    wait_until 30 silent_now || fail "quiet" "the speakers silent within 30 s" "sound going on"
}

# Buys a park in cell (c, r) and expects it drawn.
buy_park() { # c r
    choose_slot 1
    click_cell "$1" "$2"
    wait_until "$answer_s" park_in_cell "$1" "$2" || fail "a park bought in cell ($1,$2)" "the park drawn there" \
        "$(shot_colours "$screen" "$(cell_x "$1")" "$(cell_y "$2")" "$cell" "$cell")"
}

# The same, and its beep, the game's own sound, heard.
buy_park_heard() { # c r
    local mark
    mark="$(sound_mark)"
    buy_park "$1" "$2"
    wait_sounds beep 1 "$mark" "$answer_s" \
        || fail "the park's purchase" "the beep of Sound/Beep.wav within $answer_s s" \
            "$(sound_segments_so_far "$mark" | awk '{ printf "%s at %d ms; ", $5, $1 } END { if (!NR) print "nothing" }')"
}

# Clicks "Save Game" and waits for the file.
save_into() { # save file
    window_click "$main" "${save_at[@]}"
    wait_until "$answer_s" test -s "$1" \
        || fail "Save Game" "$1 written within $answer_s s" "no file; the game said: $(tail -n 5 "$session_game_log")"
    check_eq "saved lines" "$save_lines" "$(wc -l <"$1")"
    check_eq "the park's line (cell 2,2) in the saved game" " 1 " "$(line_of "$1" "$(cell_line 2 2)")"
}

# A new run of the game, "Load Game", and the park is back.
load_brings_it_back() { # VAR=value... folder
    start_game "$@"
    cell_green 2 2 || fail "a new game" "cell (2,2) unused land" "$(shot_colours "$screen" "$(cell_x 2)" "$(cell_y 2)" 13 13)"
    window_click "$main" "${load_at[@]}"
    wait_until "$answer_s" park_in_cell 2 2 || fail "Load Game" "the saved park drawn in cell (2,2) within $answer_s s" \
        "$(shot_colours "$screen" "$(cell_x 2)" "$(cell_y 2)" 13 13)"
    exit_game "Exit Game"
}

# Everything under a folder, with sizes and times, to see that nothing was written there.
tree_listing() {
    find "$1" -printf '%p %y %s %T@\n' | sort
}

case_play() {
    local debs
    debs=("$package_output"/tessara_*.deb)
    [ -f "${debs[0]}" ] || fail "the package" "a tessara_*.deb in $package_output" "none: run the build case first"
    local root="$session_work/root" data="$session_work/data"
    dpkg-deb -x "${debs[0]}" "$root" || fail "dpkg-deb -x" "the package unpacked" "it failed"
    local unpacked
    unpacked="$(tree_listing "$root")"
    local save="$data/tessara/SaveData/save.dat"

    local opened
    opened="$(sound_mark)"
    start_game XDG_DATA_HOME="$data" "$root/usr/games"
    wait_traffic_over "$opened"
    buy_park_heard 2 2
    save_into "$save"
    exit_game "Exit Game"
    check_eq "the unpacked tree after Save Game" "$unpacked" "$(tree_listing "$root")"

    load_brings_it_back XDG_DATA_HOME="$data" "$root/usr/games"
    check_eq "the unpacked tree after Load Game" "$unpacked" "$(tree_listing "$root")"
    echo "package: played from $root/usr/games/tessara, saved into $save"
}

case_other_user() {
    local player=nobody group
    group="$(id -gn "$player")" || fail "user $player" "a user $player" "none on this machine"
    # A folder nobody can walk through but not write into, like an administrator's /opt.
    local outside="$session_work/as-$player"
    mkdir -m 755 "$outside" "$outside/opt"
    chmod 711 "$session_work"
    local folder="$outside/opt/tessara"
    (umask 022 && cmake --install "$package_build" --prefix "$folder" >"$session_work/install.log" 2>&1) \
        || fail "cmake --install" "the game installed into $folder" "$(tail -n 5 "$session_work/install.log")"
    local installed
    installed="$(tree_listing "$folder")"
    # The player's own home and runtime folder, and a client setting that starts no sound
    # server: the player has none, and the game plays silently.
    local home="$outside/home" run="$outside/run"
    mkdir -m 700 "$home" "$run"
    printf 'autospawn = no\n' >"$outside/client.conf"
    chmod 644 "$outside/client.conf"
    chown "$player:$group" "$home" "$run"
    # session_start_game starts <folder>/tessara: this one becomes the player, then the game.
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
    exit_game "Exit Game"
    check_eq "the install folder after Save Game" "$installed" "$(tree_listing "$folder")"
    load_brings_it_back "$wrapper"
    echo "package: played as $player from $folder, saved into $save"
}

command="${1:-}"
case "$command" in
build)
    [ $# -eq 3 ] || { echo "usage: $0 build <source folder> <output folder>" >&2; exit 2; }
    case_name=build
    case_build "$2" "$3"
    echo "PASS [build]"
    ;;
play)
    [ $# -eq 2 ] || { echo "usage: $0 play <output folder>" >&2; exit 2; }
    package_output="$(cd "$2" && pwd)" || exit 2
    cases_run package 300 play
    ;;
other_user)
    [ $# -eq 2 ] || { echo "usage: $0 other_user <build folder>" >&2; exit 2; }
    if [ "$(id -u)" -ne 0 ]; then
        echo "SKIP [other_user] playing as another user needs root, to switch to that user;" \
            "run this case as root (./test.sh in CI is)"
        exit 77
    fi
    package_build="$(cd "$2" && pwd)" || exit 2
    cases_run package 300 other_user
    ;;
*)
    echo "usage: $0 build|play|other_user ..." >&2
    exit 2
    ;;
esac
