#!/usr/bin/env bash
# Builds Tessara and runs its whole test suite; exits non-zero on any failure.
#   0. Installs what is missing of the lists in scripts/packages.sh (scripts/ensure_packages.sh)
#      and unpacks what the tests run without installing it into build/unpacked
#      (scripts/unpack_packages.sh).
#   1. Release build with warnings as errors: every test, the checks of the sources (format,
#      shell scripts, static analysis, folder stack), the fuzzer, the end-to-end runs and the
#      Debian package built, linted and played.
#   2. The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, also when
#      stage 1 failed; the last lines say how each stage ended.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
source scripts/packages.sh
scripts/ensure_packages.sh "${build_packages[@]}" "${bench_packages[@]}" "${test_packages[@]}" \
    "${e2e_packages[@]}" "${wayland_packages[@]}" "${check_packages[@]}" \
    "${accessibility_packages[@]}" "${screen_reader_packages[@]}" "${package_packages[@]}"
# What the tests run without installing it, in the folder the build gives them
# (TESSARA_UNPACKED_DIR); TESSARA_USE_UNPACKED=1 unpacks it, and the tests use it, even
# where it is installed.
even_installed=()
[ -z "${TESSARA_USE_UNPACKED:-}" ] || even_installed=(--even-installed)
scripts/unpack_packages.sh "${even_installed[@]}" build/unpacked "${unpacked_packages[@]}"
unpack_sound_servers build/unpacked "${even_installed[@]}"

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
# Without a session's runtime folder (as in CI, or after su) Qt makes /tmp/runtime-$USER for
# the tests and leaves it there: the build's own folder serves instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -p build/runtime
    chmod 700 build/runtime
    export XDG_RUNTIME_DIR="$here/build/runtime"
fi

# Each stage runs whatever the other's outcome, and each says how it ended; the script
# fails when either did.
stage() { # name preset
    echo "== $1"
    if cmake --preset "$2" >/dev/null && cmake --build --preset "$2" -j"$jobs" \
        && ctest --preset "$2" -j"$jobs"; then
        outcomes+=("passed: $1")
    else
        outcomes+=("FAILED: $1")
        failed=1
    fi
}
outcomes=()
failed=0
stage "Release build and tests" release
stage "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitize
echo "== Summary"
printf '%s\n' "${outcomes[@]}"
exit $failed
