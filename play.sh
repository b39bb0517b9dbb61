#!/usr/bin/env bash
# Builds Tessara, installs it into its program folder and starts it from there.
# The saved game lives in that folder (SaveData/), so rebuilding never touches it.
#   PREFIX=/some/folder ./play.sh    installs elsewhere (default ~/.local/opt/tessara)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/packages.sh"
"$here/scripts/ensure_packages.sh" "${build_packages[@]}"

prefix="${PREFIX:-$HOME/.local/opt/tessara}"
build="$here/build/release"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTESSARA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" --target tessara tessara_sounds tessara_icons -j"$(nproc)"
cmake --install "$build" >/dev/null
exec "$prefix/tessara"
