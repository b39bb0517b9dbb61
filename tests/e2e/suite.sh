# What the suites of cases on an installed game share: the libraries they play it with, and
# the command line "<installed program folder> [case...]" they are run with.
# Sourced by tests/e2e/run.sh, wayland.sh and package.sh.
# shellcheck shell=bash

[ -z "${suite_sourced:-}" ] || return 0
suite_sourced=yes
here_suite="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/cases.sh
source "$here_suite/../../scripts/lib/cases.sh"
# shellcheck source=scripts/lib/windows.sh
source "$here_suite/../../scripts/lib/windows.sh"
# shellcheck source=scripts/lib/saved_game.sh
source "$here_suite/../../scripts/lib/saved_game.sh"

# The game's application id: its desktop entry, icons and metainfo, its Wayland app id.
# shellcheck disable=SC2034 # read by the scripts that source this file
readonly app_id=org.tessaragame.tessara

# Reads the command line, once the script has set all_cases: sets prefix (the installed
# folder, absolute), chosen_cases (the cases named, else all of them) and save_file (the
# game's saved game in that folder); says how to call the script and exits 2 when the
# folder holds no tessara.
suite_arguments() { # folder [case...]
    if [ $# -lt 1 ] || [ ! -x "$1/tessara" ]; then
        echo "usage: $0 <folder holding the installed tessara> [case...]" >&2
        exit 2
    fi
    # Read by the scripts that source this file.
    # shellcheck disable=SC2034
    {
        prefix="$(cd "$1" && pwd)"
        shift
        chosen_cases=("$@")
        [ $# -gt 0 ] || chosen_cases=("${all_cases[@]}")
        save_file="$prefix/SaveData/save.dat"
    }
}
