#!/bin/bash
# The built program's command line, with no display at all: --help and --version answer
# on standard output and exit 0, anything else gives one line of usage on standard error
# and exit 2, none of them opens a window, and no argument at all says in one line that
# there is no display and exits 1.
# Usage: command_line.sh PROGRAM VERSION
set -euo pipefail

program="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { # what expected got
    printf 'FAIL %s\n  expected: %s\n  got:      %s\n' "$1" "$2" "$3" >&2
    exit 1
}

# Runs the program with the arguments given in an environment with no display, no
# platform chosen and no session; sets status and fills out and err.
run() {
    status=0
    env -i PATH=/usr/bin:/bin HOME="$work" "$program" "$@" >"$work/out" 2>"$work/err" </dev/null \
        || status=$?
}

run --version
[ "$status" = 0 ] || fail "--version's exit status" 0 "$status"
[ "$(cat "$work/out")" = "tessara $version" ] || fail "--version" "tessara $version" "$(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--version's standard error" "nothing" "$(cat "$work/err")"

run --help
[ "$status" = 0 ] || fail "--help's exit status" 0 "$status"
[ "$(head -n 1 "$work/out")" = "Usage: tessara [--help | --version]" ] \
    || fail "--help's first line" "the usage" "$(head -n 1 "$work/out")"
grep -q -- '--version' "$work/out" || fail "--help" "names --version" "$(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help's standard error" "nothing" "$(cat "$work/err")"

for arguments in "--bogus" "-h" "--help --version" "-platform offscreen" ""; do
    # An empty entry stands for one empty argument.
    if [ -z "$arguments" ]; then
        run ""
    else
        read -r -a words <<<"$arguments"
        run "${words[@]}"
    fi
    [ "$status" = 2 ] || fail "exit status of '$arguments'" 2 "$status"
    [ ! -s "$work/out" ] || fail "standard output of '$arguments'" "nothing" "$(cat "$work/out")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "standard error of '$arguments'" "one line" "$(cat "$work/err")"
    [ "$(cat "$work/err")" = "Usage: tessara [--help | --version]" ] \
        || fail "usage of '$arguments'" "the usage line" "$(cat "$work/err")"
done

# Without a display the game says so in one line and exits 1, before Qt would abort it.
run
[ "$status" = 1 ] || fail "exit status with no display" 1 "$status"
[ ! -s "$work/out" ] || fail "standard output with no display" "nothing" "$(cat "$work/out")"
if [ "$(wc -l <"$work/err")" != 1 ] || ! grep -q '^tessara: no display to open the game.s window on' "$work/err"; then
    fail "standard error with no display" "one line: tessara: no display to open the game's window on ..." \
        "$(cat "$work/err")"
fi

# In the player's language, as the environment names it in each of the ways Qt reads, the
# first it finds of LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
for setting in "LANG=de_DE.UTF-8" "LC_MESSAGES=de_DE.UTF-8 LANG=fr_FR.UTF-8" \
    "LC_ALL=de_DE.UTF-8 LANG=fr_FR.UTF-8" "LANGUAGE=de LANG=fr_FR.UTF-8"; do
    read -r -a variables <<<"$setting"
    status=0
    env -i PATH=/usr/bin:/bin HOME="$work" "${variables[@]}" "$program" --help >"$work/out" \
        2>"$work/err" </dev/null || status=$?
    [ "$status" = 0 ] || fail "--help's exit status with $setting" 0 "$status"
    [ "$(head -n 1 "$work/out")" = "Aufruf: tessara [--help | --version]" ] \
        || fail "--help's first line with $setting" "the German usage" "$(head -n 1 "$work/out")"
done
# English before a translated language, and a language without a translation, keep the
# game's own.
for setting in "LANGUAGE=en:de LANG=de_DE.UTF-8" "LANG=sv_SE.UTF-8"; do
    read -r -a variables <<<"$setting"
    env -i PATH=/usr/bin:/bin HOME="$work" "${variables[@]}" "$program" --bogus >"$work/out" \
        2>"$work/err" </dev/null || true
    [ "$(cat "$work/err")" = "Usage: tessara [--help | --version]" ] \
        || fail "usage with $setting" "the usage line in English" "$(cat "$work/err")"
done

# A help that cannot be written is no success.
if [ -w /dev/full ]; then
    status=0
    env -i PATH=/usr/bin:/bin "$program" --help >/dev/full 2>/dev/null || status=$?
    [ "$status" = 1 ] || fail "--help into a full device" 1 "$status"
fi
echo "command line: --help, --version and the usage answer without a display, in the player's language"
