#!/usr/bin/env bash
# The version is set once, by project() in the top CMakeLists.txt, with the day of its
# release beside it; the Debian changelog's newest entry must name the same version and
# day, or the package would carry another version than the game says it is.
#   tests/install/version_agrees.sh <debian/changelog> <version> <release day, YYYY-MM-DD>
set -uo pipefail
changelog="$1"
version="$2"
release_date="$3"

# shellcheck source=tests/install/failures.sh
source "${BASH_SOURCE[0]%/*}/failures.sh"

# A native package's version has no Debian revision: it is the game's own.
heading="$(head -n 1 "$changelog")"
expected="tessara ($version) "
[[ "$heading" == "$expected"* ]] || fail "the changelog's newest entry" "$expected..." "$heading"

# The entry's day as its own line writes it (" -- Name <mail>  Fri, 25 Dec 2026 10:00:00 +0000").
trailer="$(grep -m1 '^ -- ' "$changelog")"
day="$(awk -F'>  ' '{ print $2 }' <<<"$trailer" | awk '{
    months = "JanFebMarAprMayJunJulAugSepOctNovDec"
    printf "%04d-%02d-%02d", $4, (index(months, $3) + 2) / 3, $2
}')"
[ "$day" = "$release_date" ] || fail "the day of the changelog's newest entry" "$release_date" "$day ($trailer)"

failures_end
echo "version: $version of $release_date in the changelog too"
