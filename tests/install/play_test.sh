#!/usr/bin/env bash
# Runs play.sh in a scratch copy of its tree whose cmake, package set-up, menu script and
# game are stand-ins, so nothing is built, installed or started, and compares what it says
# and what it ran with what a player should meet: it configures, builds, installs into the
# prefix, adds the menu entry and starts the installed program, not the build tree's; a
# step that fails stops it with its message; without a display it says so before anything.
#   tests/install/play_test.sh <source folder>
set -uo pipefail
source_dir="$(cd "$1" && pwd)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-play.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# The real tools play.sh and the stand-ins use; cmake and the game are never among them.
tools="$scratch/tools"
mkdir "$tools"
for tool in bash env mkdir tail sed cat chmod nproc dirname; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done

# The stand-ins note each call in $STANDIN_CALLS; STANDIN_FAIL names the step that fails:
# ensure, configure, build, install or menu.
standins="$scratch/standins"
mkdir "$standins"
cat >"$standins/cmake" <<'EOF'
#!/bin/bash
echo "cmake $*" >>"$STANDIN_CALLS"
step=configure
[ "$1" = --build ] && step=build
[ "$1" = --install ] && step=install
if [ "$STANDIN_FAIL" = "$step" ]; then
    echo "CMake Error: the stand-in's $step step failed" >&2
    exit 1
fi
# A program that says which one was started.
program() { # path
    mkdir -p "$(dirname "$1")"
    printf '#!/bin/bash\necho "started %s $*" >>"$STANDIN_CALLS"\n' "$1" >"$1"
    chmod +x "$1"
}
case "$step" in
configure)
    build="" prefix=""
    while [ $# -gt 0 ]; do
        [ "$1" = -B ] && build="$2"
        [[ "$1" == -DCMAKE_INSTALL_PREFIX=* ]] && prefix="${1#*=}"
        shift
    done
    mkdir -p "$build"
    echo "$prefix" >"$build/prefix" ;;
build) program "$2/bin/tessara" ;;
install) program "$(cat "$2/prefix")/tessara" ;;
esac
echo "stand-in cmake: $step done"
EOF
cat >"$standins/ensure_packages.sh" <<'EOF'
#!/bin/bash
echo "ensure_packages $*" >>"$STANDIN_CALLS"
if [ "$STANDIN_FAIL" = ensure ]; then
    echo "Could not install the packages: the stand-in failed." >&2
    exit 1
fi
EOF
cat >"$standins/add_to_menu.sh" <<'EOF'
#!/bin/bash
echo "add_to_menu $*" >>"$STANDIN_CALLS"
if [ "$STANDIN_FAIL" = menu ]; then
    echo "add_to_menu: the stand-in failed" >&2
    exit 1
fi
echo "stand-in menu: done"
EOF
chmod +x "$standins"/*

# shellcheck source=tests/install/failures.sh
source "${BASH_SOURCE[0]%/*}/failures.sh"

# Runs play.sh from a fresh copy of its tree with the stand-ins of one case; the words
# before the case's name are its environment, e.g. DISPLAY=:5 PREFIX=/x.
run_case() { # name [VAR=value...]
    case_name="$1"
    shift
    tree="$scratch/$case_name/tree"
    home="$scratch/$case_name/home"
    local bin="$scratch/$case_name/bin"
    mkdir -p "$tree/scripts" "$home" "$bin"
    cp "$source_dir/play.sh" "$tree/"
    cp "$source_dir/scripts/packages.sh" "$tree/scripts/"
    cp "$standins/ensure_packages.sh" "$standins/add_to_menu.sh" "$tree/scripts/"
    cp -P "$tools"/* "$bin/"
    ln -s "$standins/cmake" "$bin/cmake"
    calls_file="$scratch/$case_name/calls"
    : >"$calls_file"
    status=0
    env -i PATH="$bin" HOME="$home" STANDIN_CALLS="$calls_file" STANDIN_FAIL="${STANDIN_FAIL:-}" "$@" \
        "$tree/play.sh" </dev/null >"$scratch/$case_name/said" 2>&1 || status=$?
    said="$(cat "$scratch/$case_name/said")"
    calls="$(cat "$calls_file")"
    log="$tree/build/play.log"
    build="$tree/build/release"
}

expect() { # status said calls
    [ "$status" = "$1" ] || fail "exit code" "$1" "$status"
    [ "$said" = "$2" ] || fail "what it said" "$(printf '\n%s' "$2")" "$(printf '\n%s' "$said")"
    [ "$calls" = "$3" ] || fail "what it ran" "$(printf '\n%s' "$3")" "$(printf '\n%s' "$calls")"
}

# shellcheck source=scripts/packages.sh
source "$source_dir/scripts/packages.sh"
ensure_call() { echo "ensure_packages --log $log ${build_packages[*]}"; }
configure_call() { # prefix
    echo "cmake -S $tree -B $build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSARA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$1"
}
build_call() { echo "cmake --build $build -j$(nproc)"; }
install_call() { echo "cmake --install $build"; }

# What it says for each step it starts, and what the stand-ins write into the log for
# each step that went through, as the steps are named below.
step_line() { # step prefix
    case "$1" in
    configure) echo "Configuring the build in $build" ;;
    build) echo "Building (about a minute the first time)" ;;
    install) echo "Installing into $2" ;;
    menu) echo "Adding Tessara to your application menu" ;;
    esac
}
step_done() { # step
    case "$1" in
    menu) echo "stand-in menu: done" ;;
    *) echo "stand-in cmake: $1 done" ;;
    esac
}

# What a whole run says and runs: each step, then the game started from the prefix.
expect_whole_play() { # prefix
    local prefix="$1"
    expect 0 "$(step_line configure "$prefix")
$(step_line build "$prefix")
$(step_line install "$prefix")
$(step_line menu "$prefix")
Starting Tessara" "$(ensure_call)
$(configure_call "$prefix")
$(build_call)
$(install_call)
add_to_menu $prefix
started $prefix/tessara "
}

# The whole way, into the default prefix and into one of the player's choice, with any of
# the displays the game can open a window on.
while read -r name environment; do
    [ -n "$name" ] || continue
    # The words are the row's own VAR=value pairs.
    # shellcheck disable=SC2086
    run_case "$name" $environment
    expect_whole_play "$home/.local/opt/tessara"
done <<'ROWS'
on_x DISPLAY=:5
on_wayland WAYLAND_DISPLAY=wayland-1
on_another_platform QT_QPA_PLATFORM=offscreen
ROWS
# A prefix with a space, given by the player.
run_case into_chosen_prefix DISPLAY=:5 "PREFIX=$scratch/into_chosen_prefix/chosen prefix"
expect_whole_play "$scratch/into_chosen_prefix/chosen prefix"

# No display at all: one line, before any package, build or install.
run_case no_display
expect 1 "No display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set): run ./play.sh in a desktop session." ""

# The packages cannot be installed: stopped before configuring, with the set-up's words.
STANDIN_FAIL=ensure run_case packages_fail DISPLAY=:5
expect 1 "Could not install the packages: the stand-in failed." "$(ensure_call)"

# A step that fails stops everything after it and shows the log's last lines.
steps=(configure build install menu)
for ((k = 0; k < ${#steps[@]}; k++)); do
    failing="${steps[k]}"
    STANDIN_FAIL="$failing" run_case "${failing}_fails" DISPLAY=:5
    prefix="$home/.local/opt/tessara"
    said_lines="" log_lines="" ran="$(ensure_call)"
    for ((j = 0; j <= k; j++)); do
        said_lines+="$(step_line "${steps[j]}" "$prefix")"$'\n'
        log_lines+="    == $(step_line "${steps[j]}" "$prefix")"$'\n'
        case "${steps[j]}" in
        configure) ran+=$'\n'"$(configure_call "$prefix")" ;;
        build) ran+=$'\n'"$(build_call)" ;;
        install) ran+=$'\n'"$(install_call)" ;;
        menu) ran+=$'\n'"add_to_menu $prefix" ;;
        esac
        if ((j < k)); then
            log_lines+="    $(step_done "${steps[j]}")"$'\n'
        elif [ "$failing" = menu ]; then
            log_lines+="    add_to_menu: the stand-in failed"$'\n'
        else
            log_lines+="    CMake Error: the stand-in's $failing step failed"$'\n'
        fi
    done
    expect 1 "${said_lines}That failed. The full output is in $log; its last lines:
${log_lines%$'\n'}" "$ran"
done

failures_end
echo "play.sh: every case as expected"
