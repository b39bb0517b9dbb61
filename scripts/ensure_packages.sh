#!/usr/bin/env bash
# Installs whichever of the given Debian packages are missing: with apt-get as root, through
# sudo otherwise. Quick when everything is there: apt is asked only for what dpkg lacks.
#   scripts/ensure_packages.sh [--log FILE] PACKAGE...
# Says one line per step, and how far the install has come at each fifth of the packages;
# apt's own output goes to the log (appended; a new file in TMPDIR when none is given),
# whose path it names as it starts and again when a step fails. It never waits for a password
# without a terminal to type it on, and waits a while for another install to finish.
# Exits 0 once every package is installed, 1 when they could not be installed.
# Run by play.sh, test.sh, scripts/figures.sh and scripts/screenshot.sh with lists of
# scripts/packages.sh. Needs dpkg-query, and apt-get (through sudo when not root).
set -euo pipefail

log=""
if [ "${1:-}" = --log ]; then
    log="$2"
    shift 2
fi

# dpkg also knows packages that are not installed: removed with their settings kept
# ("deinstall ok config-files"), never installed ("unknown ok not-installed"), or half
# installed. Only the status word "installed" counts, whatever was wanted of the package
# (a held one is installed too). One line per instance, as a package of several
# architectures has several.
# A name may also be one that an installed package provides, as a library renamed in a
# later release provides its old name (libatspi2.0-0t64 provides libatspi2.0-0): apt would
# install nothing for it either.
installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | awk '$3 == "installed" { found = 1 } END { exit !found }' \
        || dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null | awk -F '\t' -v name="$1" '
            split($1, status, " ") == 3 && status[3] == "installed" {
                count = split($2, provided, ",")
                for (i = 1; i <= count; i++) {
                    split(provided[i], words, " ")
                    if (words[1] == name) found = 1
                }
            }
            END { exit !found }'
}
missing=()
for package in "$@"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# How long another install may hold apt's locks before we give up, in seconds.
readonly lock_wait=600

# Without root and a usable sudo nothing here can install them: say what an administrator
# runs, which works on a fresh machine whose package lists are still empty.
cannot_become_root() {
    echo "Missing packages: ${missing[*]}. Installing them needs root, and $1;" \
        "an administrator installs them as root with:" \
        "apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || cannot_become_root "sudo is not installed"
    # sudo -v without a password tells a user whom sudo would refuse from one it would ask
    # for the password: for a user the sudoers name nowhere it needs no password to say no,
    # while any command (sudo -n true, sudo -n -l) first asks both for the password. Its last
    # line is its answer; a line before may warn of something else, such as the host name.
    if ! refusal="$(LC_ALL=C sudo -n -v 2>&1)"; then
        if [[ "$refusal" != *"password is required"* ]]; then
            cannot_become_root "you may not use sudo on this machine (sudo: ${refusal##*$'\n'})"
        elif ! (: </dev/tty) 2>/dev/null; then
            cannot_become_root "sudo asks for a password but there is no terminal to type it on"
        fi
        echo "Installing packages needs root: sudo asks for your password."
        sudo -v || cannot_become_root "sudo did not accept the password"
    fi
    as_root=(sudo)
fi

[ -n "$log" ] || log="$(mktemp "${TMPDIR:-/tmp}/tessara-packages.XXXXXX.log")"
: >>"$log"
first=1 # the log's line where the output of the running step begins

failed() {
    echo "Could not install the packages: $1. The full output is in $log; its last lines:" >&2
    tail -n 12 "$log" | sed 's/^/    /' >&2
    exit 1
}

told_waiting=""
# Says once per run that another install holds apt's lock, naming its holder as apt does.
tell_if_waiting() {
    [ -z "$told_waiting" ] || return 0
    local holder
    holder="$(grep -o 'held by process [0-9]* ([^)]*)' < <(step_output) || true)"
    [ -n "$holder" ] || return 0
    told_waiting=yes
    holder="${holder%%$'\n'*}"
    echo "Another package install is running (${holder#held by }); waiting up to $((lock_wait / 60)) minutes for it to finish."
}

step_output() { tail -n +"$first" "$log"; }
step_says() { grep -q "$@" < <(step_output); }

# How far a long install has come, from what apt and dpkg write into the log: a line at
# each fifth of the packages downloaded, unpacked and set up, each said once, in the log's
# order, however often and whenever the log is read.
readonly phases=(Downloading Unpacking "Setting up")
progress_read=0       # lines of the running step's output read so far
progress_total=0      # packages to install or upgrade, once apt has said
progress_done=(0 0 0) # of them, downloaded, unpacked and set up
said_fifths=(0 0 0)
tell_progress() {
    local line phase upgraded new rest
    # A line still being written has no line end yet: read stops before it, and it is
    # read whole next time.
    while IFS= read -r line; do
        progress_read=$((progress_read + 1))
        case "$line" in
        [0-9]*" upgraded, "*" newly installed"*)
            read -r upgraded rest new rest <<<"$line"
            progress_total=$((upgraded + new))
            continue
            ;;
        Get:[0-9]*) phase=0 ;;
        "Unpacking "*) phase=1 ;;
        "Setting up "*) phase=2 ;;
        *) continue ;;
        esac
        progress_done[phase]=$((progress_done[phase] + 1))
        ((progress_total > 0)) || continue
        while ((said_fifths[phase] < 5 && (said_fifths[phase] + 1) * progress_total <= 5 * progress_done[phase])); do
            said_fifths[phase]=$((said_fifths[phase] + 1))
            echo "${phases[phase]}: $((said_fifths[phase] * 20)) % of $progress_total packages"
        done
    done < <(tail -n +"$((first + progress_read))" "$log")
}

# Runs apt-get as root with the given arguments, its output into the log. apt itself waits
# for the dpkg lock; the locks of the package lists and the download folder it does not
# wait for, so a step that finds one of those busy is tried again until the same time is up.
apt_step() {
    local deadline=$((SECONDS + lock_wait)) pid status running
    while :; do
        first=$(($(wc -l <"$log") + 1)) progress_read=0
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" >>"$log" 2>&1 </dev/null &
        pid=$!
        # `jobs` knows our own children even when sudo runs them as another user.
        while running="$(jobs -rp)" && [[ $'\n'"$running"$'\n' == *$'\n'"$pid"$'\n'* ]]; do
            tell_if_waiting
            tell_progress
            sleep 0.5
        done
        status=0
        wait "$pid" || status=$?
        tell_if_waiting
        tell_progress
        [ $status -ne 0 ] || return 0
        if step_says -e '^E: Could not get lock .*/lists/lock' -e '^E: Could not get lock .*/archives/lock' \
            && ((SECONDS < deadline)); then
            sleep 2
            continue
        fi
        if step_says -e '^E: Could not get lock' -e '^E: Unable to acquire the dpkg frontend lock'; then
            failed "another package install kept apt busy for $((lock_wait / 60)) minutes; run this again once it has finished"
        fi
        failed "apt-get $1 ended with exit code $status"
    done
}

if [ ${#missing[@]} -eq 1 ]; then
    echo "Installing 1 missing package: ${missing[*]}"
else
    echo "Installing ${#missing[@]} missing packages: ${missing[*]}"
fi
echo "Updating the package lists (apt's output goes to $log)"
apt_step update -qq
echo "Downloading and installing them with what they need"
apt_step install -y --no-install-recommends "${missing[@]}"
