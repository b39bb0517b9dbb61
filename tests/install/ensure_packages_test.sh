#!/usr/bin/env bash
# Runs scripts/ensure_packages.sh with a PATH whose sudo, apt-get, dpkg-query and id are
# stand-ins, so nothing is installed and nothing depends on what this machine has, and
# compares what it says and what it asked apt-get for with what a user should meet.
#   tests/install/ensure_packages_test.sh <scripts/ensure_packages.sh>
set -uo pipefail
script="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-ensure.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# The real tools the script may use; sudo, apt-get and dpkg-query are never among them.
tools="$scratch/tools"
mkdir "$tools"
for tool in bash env grep sed tail wc cat mktemp sleep awk; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done

# The stand-ins read their part from STANDIN_* variables, note each call in $STANDIN_CALLS
# and need no tool but bash.
standins="$scratch/standins"
mkdir "$standins"
cat >"$standins/id" <<'EOF'
#!/bin/bash
echo "$STANDIN_UID"
EOF
cat >"$standins/dpkg-query" <<'EOF'
#!/bin/bash
# dpkg-query -W -f='${Status}...' PACKAGE: each package of STANDIN_INSTALLED is installed;
# STANDIN_KNOWN holds lines "package|status" of packages dpkg knows in other states, one
# line per instance (a package of two architectures has two). The format is honoured as
# far as ${Status}, ${Provides}, \t and \n go. Without a PACKAGE it lists them all, with
# what STANDIN_PROVIDES' lines "package|provides" say each provides.
format="${2#-f=}"
if [ $# -eq 2 ]; then
    while IFS='|' read -r name status; do
        [ -n "$name" ] || continue
        provides=""
        while IFS='|' read -r provider names; do
            [ "$provider" = "$name" ] && provides="$names"
        done <<<"$STANDIN_PROVIDES"
        line="${format//'${Status}'/$status}"
        printf '%b' "${line//'${Provides}'/$provides}"
    done < <(printf '%s|install ok installed\n' $STANDIN_INSTALLED; echo "$STANDIN_KNOWN")
    exit 0
fi
package="${!#}"
statuses=()
for installed in $STANDIN_INSTALLED; do
    [ "$installed" = "$package" ] && statuses+=("install ok installed")
done
while IFS='|' read -r name status; do
    [ "$name" = "$package" ] && statuses+=("$status")
done <<<"$STANDIN_KNOWN"
if [ ${#statuses[@]} -eq 0 ]; then
    echo "dpkg-query: no packages found matching $package" >&2
    exit 1
fi
for status in "${statuses[@]}"; do
    line="${format//'${Status}'/$status}"
    printf '%b' "$line"
done
EOF
cat >"$standins/sudo" <<'EOF'
#!/bin/bash
# Answers as sudo 1.9 of Debian 12 does. STANDIN_SUDO: free (no password asked); password
# (the sudoers allow the user, with the password, which is typed right on a terminal);
# refuse (the sudoers name the user nowhere); refuse_unresolved (the same on a machine
# that cannot resolve its own name, which sudo warns of first). A refused user is told so
# by sudo -v without a password, but any command first asks for the password, with -n
# too, so `sudo -n true` answers both the same.
echo "sudo $*" >>"$STANDIN_CALLS"
say() { echo "$*" >&2; }
no_password() { say "sudo: a password is required"; exit 1; }
no_terminal() {
    say "sudo: a terminal is required to read the password; either use the -S option to read from standard input or configure an askpass helper"
    no_password
}
on_terminal() { (: </dev/tty) 2>/dev/null; }
if [ "$STANDIN_SUDO" = refuse_unresolved ]; then
    say "sudo: unable to resolve host tessara-test: Name or service not known"
    STANDIN_SUDO=refuse
fi
quiet=""
[ "$1" = -n ] && { quiet=yes; shift; }
case "$STANDIN_SUDO,$1" in
refuse,-v)
    say "Sorry, user player may not run sudo on tessara-test."
    exit 1 ;;
refuse,*)
    [ -n "$quiet" ] && no_password
    on_terminal || no_terminal
    say "Sorry, user player is not allowed to execute '$*' as root on tessara-test."
    exit 1 ;;
password,*)
    if [ ! -e "$STANDIN_CALLS.validated" ]; then
        [ -n "$quiet" ] && no_password
        on_terminal || no_terminal
        : >"$STANDIN_CALLS.validated"
    fi ;;
esac
case "$1" in
-v | true) exit 0 ;;
esac
exec "$@"
EOF
cat >"$standins/apt-get" <<'EOF'
#!/bin/bash
# STANDIN_APT: ok, busy (another install holds the dpkg lock a while), busy_too_long,
# lists_busy_once (another update holds the package lists once), broken (no such package),
# progress (says what it downloads, unpacks and sets up).
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$STANDIN_CALLS"
step=""
for word in "$@"; do
    [ "$word" = update ] || [ "$word" = install ] && step="$word"
done
echo "Reading package lists..."
case "$STANDIN_APT,$step" in
busy,install)
    echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)..." ;;
busy_too_long,install)
    echo "Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)..."
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?"
    exit 100 ;;
lists_busy_once,update)
    if [ ! -e "$STANDIN_CALLS.updated" ]; then
        : >"$STANDIN_CALLS.updated"
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4343 (apt-get)"
        echo "E: Unable to lock directory /var/lib/apt/lists/"
        exit 100
    fi ;;
broken,install)
    echo "E: Unable to locate package gamma"
    exit 100 ;;
progress,install)
    # As apt and dpkg say it: 7 packages, of which 2 were downloaded before, unpacked and
    # set up in two runs of dpkg.
    echo "1 upgraded, 6 newly installed, 0 to remove and 0 not upgraded."
    for n in 1 2 3 4 5; do echo "Get:$n http://deb.debian.org/debian bookworm/main amd64 p$n amd64 1.0 [1000 B]"; done
    for n in 1 2 3 4; do echo "Unpacking p$n (1.0) ..."; done
    for n in 1 2 3 4; do echo "Setting up p$n (1.0) ..."; done
    for n in 5 6 7; do echo "Unpacking p$n (1.0) ..."; done
    echo "Processing triggers for man-db (2.11.2-2) ..."
    for n in 5 6 7; do echo "Setting up p$n (1.0) ..."; done ;;
esac
echo "Done."
EOF
chmod +x "$standins"/*

# shellcheck source=tests/install/failures.sh
source "${BASH_SOURCE[0]%/*}/failures.sh"

# Runs the script on packages alpha, beta and gamma with the stand-ins of one case.
#   terminal: none (a session of its own, no controlling terminal) or pty (through script(1))
run_case() { # name uid sudo apt installed terminal [known [provides]]
    case_name="$1"
    local dir="$scratch/$1" bin
    mkdir "$dir"
    bin="$dir/bin"
    mkdir "$bin"
    cp -P "$tools"/* "$bin/"
    local standin
    for standin in id dpkg-query apt-get sudo; do
        [ "$standin" = sudo ] && [ "$3" = missing ] && continue
        ln -s "$standins/$standin" "$bin/$standin"
    done
    : >"$dir/calls"
    local -a command=(env -i PATH="$bin" TMPDIR="$dir" STANDIN_UID="$2" STANDIN_SUDO="$3"
        STANDIN_APT="$4" STANDIN_INSTALLED="$5" STANDIN_KNOWN="${7:-}" STANDIN_PROVIDES="${8:-}"
        STANDIN_CALLS="$dir/calls"
        "$script" --log "$dir/apt.log" alpha beta gamma)
    status=0
    if [ "$6" = pty ]; then
        SHELL=/bin/bash script -qec "$(printf '%q ' "${command[@]}")" /dev/null </dev/null >"$dir/said.raw" 2>&1 || status=$?
        tr -d '\r' <"$dir/said.raw" >"$dir/said"
    else
        setsid -w "${command[@]}" </dev/null >"$dir/said" 2>&1 || status=$?
    fi
    said="$(cat "$dir/said")"
    calls="$(cat "$dir/calls")"
    log="$dir/apt.log"
}

expect() { # status said calls
    [ "$status" = "$1" ] || fail "exit code" "$1" "$status"
    [ "$said" = "$2" ] || fail "what it said" "$(printf '\n%s' "$2")" "$(printf '\n%s' "$said")"
    [ "$calls" = "$3" ] || fail "the calls of sudo and apt-get" "$(printf '\n%s' "$3")" "$(printf '\n%s' "$calls")"
}

readonly update_call="apt-get DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 update -qq"
readonly install_call="apt-get DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 install -y --no-install-recommends beta gamma"
readonly admin="an administrator installs them as root with: apt-get update && apt-get install --no-install-recommends beta gamma"
# The steps said, once the packages are missing and apt is run: the log of the last case.
updating() { echo "Updating the package lists (apt's output goes to $log)"; }
readonly downloading="Downloading and installing them with what they need"

run_case everything_there 1000 refuse ok "alpha beta gamma" none
expect 0 "" ""

run_case as_root 0 refuse ok alpha none
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading" "$update_call
$install_call"

run_case sudo_without_password 1000 free ok alpha none
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading" "sudo -n -v
sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
$update_call
sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends beta gamma
$install_call"

run_case no_sudo 1000 missing ok alpha none
expect 1 "Missing packages: beta gamma. Installing them needs root, and sudo is not installed; $admin" ""

# A user whom the sudoers name nowhere is told so, with or without a terminal, and never
# asked for a password; so is one whose sudo first warns of something else.
readonly not_allowed="Missing packages: beta gamma. Installing them needs root, and you may not use sudo on this machine (sudo: Sorry, user player may not run sudo on tessara-test.); $admin"
run_case not_in_sudoers 1000 refuse ok alpha none
expect 1 "$not_allowed" "sudo -n -v"

run_case not_in_sudoers_on_terminal 1000 refuse ok alpha pty
expect 1 "$not_allowed" "sudo -n -v"

run_case not_in_sudoers_host_unresolved 1000 refuse_unresolved ok alpha none
expect 1 "$not_allowed" "sudo -n -v"

run_case password_without_terminal 1000 password ok alpha none
expect 1 "Missing packages: beta gamma. Installing them needs root, and sudo asks for a password but there is no terminal to type it on; $admin" \
    "sudo -n -v"

run_case password_on_terminal 1000 password ok alpha pty
expect 0 "Installing packages needs root: sudo asks for your password.
Installing 2 missing packages: beta gamma
$(updating)
$downloading" "sudo -n -v
sudo -v
sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
$update_call
sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends beta gamma
$install_call"

run_case busy_lock 0 refuse busy alpha none
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading
Another package install is running (process 4242 (apt-get)); waiting up to 10 minutes for it to finish." \
    "$update_call
$install_call"

run_case busy_package_lists 0 refuse lists_busy_once alpha none
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
Another package install is running (process 4343 (apt-get)); waiting up to 10 minutes for it to finish.
$downloading" \
    "$update_call
$update_call
$install_call"

run_case busy_too_long 0 refuse busy_too_long alpha none
expect 1 "Installing 2 missing packages: beta gamma
$(updating)
$downloading
Another package install is running (process 4242 (apt-get)); waiting up to 10 minutes for it to finish.
Could not install the packages: another package install kept apt busy for 10 minutes; run this again once it has finished. The full output is in $log; its last lines:
    Reading package lists...
    Done.
    Reading package lists...
    Waiting for cache lock: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)...
    E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)
    E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" \
    "$update_call
$install_call"

run_case apt_fails 0 refuse broken alpha none
expect 1 "Installing 2 missing packages: beta gamma
$(updating)
$downloading
Could not install the packages: apt-get install ended with exit code 100. The full output is in $log; its last lines:
    Reading package lists...
    Done.
    Reading package lists...
    E: Unable to locate package gamma" "$update_call
$install_call"

# A long install says how far it has come at each fifth of its packages, each line once
# and in the order of apt's output, however the log was read while it grew.
run_case progress 0 refuse progress alpha none
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading
Downloading: 20 % of 7 packages
Downloading: 40 % of 7 packages
Downloading: 60 % of 7 packages
Unpacking: 20 % of 7 packages
Unpacking: 40 % of 7 packages
Setting up: 20 % of 7 packages
Setting up: 40 % of 7 packages
Unpacking: 60 % of 7 packages
Unpacking: 80 % of 7 packages
Unpacking: 100 % of 7 packages
Setting up: 60 % of 7 packages
Setting up: 80 % of 7 packages
Setting up: 100 % of 7 packages" "$update_call
$install_call"

# Packages that dpkg knows but that are not installed count as missing; installed ones,
# held or marked for removal, do not. beta is in the state of the row, alpha is installed,
# gamma unknown. As root, so the rows differ only in what dpkg-query says.
readonly install_gamma="apt-get DEBIAN_FRONTEND=noninteractive -o DPkg::Lock::Timeout=600 install -y --no-install-recommends gamma"
while IFS=';' read -r name known missing; do
    [ -n "$name" ] || continue
    run_case "$name" 0 refuse ok alpha none "${known//\\n/$'\n'}"
    if [ "$missing" = "beta gamma" ]; then
        expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading" "$update_call
$install_call"
    else
        expect 0 "Installing 1 missing package: gamma
$(updating)
$downloading" "$update_call
$install_gamma"
    fi
done <<'ROWS'
removed_settings_kept;beta|deinstall ok config-files;beta gamma
never_installed;beta|unknown ok not-installed;beta gamma
half_configured;beta|install ok half-configured;beta gamma
unpacked_only;beta|install ok unpacked;beta gamma
half_installed;beta|install reinstreq half-installed;beta gamma
held;beta|hold ok installed;gamma
marked_for_removal;beta|deinstall ok installed;gamma
second_architecture_removed;beta|install ok installed\nbeta|deinstall ok config-files;gamma
ROWS

# A name that an installed package provides is there, as the old name of a renamed library
# is; one that only a package removed with its settings kept provides is not.
run_case provided_by_installed 0 refuse ok alpha none "" "alpha|libalpha (= 1.2), beta (= 2.0)"
expect 0 "Installing 1 missing package: gamma
$(updating)
$downloading" "$update_call
$install_gamma"
run_case provided_by_removed 0 refuse ok alpha none "delta|deinstall ok config-files" "delta|beta"
expect 0 "Installing 2 missing packages: beta gamma
$(updating)
$downloading" "$update_call
$install_call"

failures_end
echo "ensure_packages: every case as expected"
