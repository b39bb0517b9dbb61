#!/usr/bin/env bash
# Builds Tessara, installs it into its program folder, adds it to your application menu and
# starts it from there. The saved game lives in that folder (SaveData/), so rebuilding never
# touches it.
#   PREFIX=/some/folder ./play.sh    installs elsewhere (default ~/.local/opt/tessara)
# Says one line per step; the full output of every step goes to build/play.log, whose path
# it prints when a step fails. Installs what the build needs first (scripts/ensure_packages.sh
# with build_packages of scripts/packages.sh) and adds the menu entry with
# scripts/add_to_menu.sh.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/packages.sh"

# Without a window system Qt aborts the game as it starts, after the whole build; say so
# first. QT_QPA_PLATFORM names another platform (offscreen, vnc, ...) that needs none.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display to open the game's window on (neither DISPLAY nor WAYLAND_DISPLAY is set): run ./play.sh in a desktop session." >&2
    exit 1
fi

mkdir -p "$here/build"
log="$here/build/play.log"
: >"$log"

step() { # what command...
    local what="$1"
    shift
    echo "$what"
    echo "== $what" >>"$log"
    if ! "$@" >>"$log" 2>&1 </dev/null; then
        echo "That failed. The full output is in $log; its last lines:" >&2
        tail -n 12 "$log" | sed 's/^/    /' >&2
        exit 1
    fi
}

"$here/scripts/ensure_packages.sh" --log "$log" "${build_packages[@]}"

prefix="${PREFIX:-$HOME/.local/opt/tessara}"
build="$here/build/release"
step "Configuring the build in $build" \
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTESSARA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
step "Building (about a minute the first time)" cmake --build "$build" -j"$(nproc)"
step "Installing into $prefix" cmake --install "$build"
step "Adding Tessara to your application menu" "$here/scripts/add_to_menu.sh" "$prefix"
echo "Starting Tessara"
exec "$prefix/tessara"
