#!/usr/bin/env bash
# Builds Tessara and runs its whole test suite; exits non-zero on any failure.
#   0. Installs what is missing of the lists in scripts/packages.sh (scripts/ensure_packages.sh)
#      and unpacks what the tests run without installing it into build/unpacked
#      (scripts/unpack_packages.sh).
#   1. Release build with warnings as errors: every test, the checks of the sources (format,
#      shell scripts, static analysis, folder stack), the fuzzer, the end-to-end runs and the
#      Debian package built, linted and played.
#   2. The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
source scripts/packages.sh
scripts/ensure_packages.sh "${build_packages[@]}" "${bench_packages[@]}" "${test_packages[@]}" \
    "${e2e_packages[@]}" "${wayland_packages[@]}" "${check_packages[@]}" \
    "${accessibility_packages[@]}" "${package_packages[@]}"
# What the tests run without installing it, in the folder the build gives them
# (TESSARA_UNPACKED_DIR); TESSARA_USE_UNPACKED=1 unpacks it, and the tests use it, even
# where it is installed.
even_installed=()
[ -z "${TESSARA_USE_UNPACKED:-}" ] || even_installed=(--even-installed)
scripts/unpack_packages.sh "${even_installed[@]}" build/unpacked "${unpacked_packages[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"
