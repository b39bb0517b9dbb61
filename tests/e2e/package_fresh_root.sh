#!/usr/bin/env bash
# The built package installed with apt into a fresh minimal root of this machine's Debian
# release, which holds nothing beforehand but debootstrap's minbase, and the game it
# installs started there by an ordinary user: a dependency the package forgets fails here.
#   tests/e2e/package_fresh_root.sh <package output folder> <roots folder>
# The roots folder keeps the root's base and the downloaded packages for the next run.
# Runs scripts/fresh_root.sh --deb, which needs root; without root it says so and exits 77,
# which ctest counts as skipped.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP [package_fresh_root] a fresh root is made with debootstrap and chroot, which need root; run this case as root (./test.sh in CI is)"
    exit 77
fi
debs=("$1"/tessara_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL [package_fresh_root] no tessara_*.deb in $1: run package_build first"; exit 1; }
# shellcheck source=/dev/null
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
case "$release" in
bookworm | trixie) ;;
*)
    echo "SKIP [package_fresh_root] fresh roots are made of Debian 12 or 13, and this machine runs ${release:-another system}"
    exit 77
    ;;
esac
TESSARA_ROOTS="$2" "$here/../../scripts/fresh_root.sh" "$release" --user player --sound none --deb "${debs[0]}"
