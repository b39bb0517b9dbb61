#!/usr/bin/env bash
# Builds Tessara and runs its whole test suite; exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/scripts/packages.sh"
test_packages=(clang libclang-rt-14-dev)
"$here/scripts/ensure_packages.sh" "${build_packages[@]}" "${test_packages[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

build="$here/build/test"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARA_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
