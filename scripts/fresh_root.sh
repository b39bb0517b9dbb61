#!/usr/bin/env bash
# Runs the README's two commands, ./play.sh and ./test.sh, as a new player or contributor
# would: in a fresh minimal root of a Debian release, on a clean clone of one commit, with
# nothing added to debootstrap's minbase but git (and sudo for an ordinary user).
#   scripts/fresh_root.sh [options] RELEASE        RELEASE: bookworm (12), trixie (13), sid
#     --user root|player      who runs them; player is an ordinary user with passwordless
#                             sudo (default root)
#     --sound pulseaudio|pipewire|none
#                             the sound server installed in the root before them: PulseAudio,
#                             PipeWire with its pulse server and WirePlumber, or none
#                             (default pulseaudio)
#     --commit REV            what to clone (default HEAD of this checkout)
#     --only play|test        run only one of them
#     --keep                  keep the root afterwards (it is deleted by default)
#     --deb FILE              in place of the two commands: installs the package FILE with
#                             apt, with nothing beforehand but what it depends on, and starts
#                             the game it installs on an X server outside the root (this
#                             machine's Xvfb), as the user; passes when the title window shows
#   TESSARA_ROOTS             the folder of the roots, their logs and the cached bases
#                             (default /var/tmp/tessara-roots)
# ./play.sh passes when the title window appears on the root's own X server (an Xvfb, the
# display a player has, installed in the root beforehand); it is then closed. Says which
# release, user and sound server, how long each command took and whether it passed, and
# where each command's full log is. The pristine base of each release is debootstrapped once
# from this machine's own apt sources and kept as cache/RELEASE.tar; every run starts from a
# fresh copy of it, and downloaded packages are kept in cache/RELEASE-debs for the next run.
# The run folder keeps each log, the summary and a copy of the root's /tmp.
# The commands run in their own mount and process namespaces, so whatever they leave running
# ends and every mount goes when they do. Needs root; installs debootstrap and xdotool
# through scripts/ensure_packages.sh. Exits 0 when every command run passed.
# The steps' functions are called by name, through run_step and start_xvfb.
# shellcheck disable=SC2317
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# How long each step may take, in seconds: a fresh root installs everything first.
readonly play_limit=$((40 * 60)) test_limit=$((120 * 60)) setup_limit=$((30 * 60))

die() {
    echo "fresh_root: $*" >&2
    exit 2
}

# ---- Inside the namespaces: mount the root, set it up, run the commands -------------------

# The root's own /dev: a few nodes and private pseudo-terminals, so nothing in the root can
# reach the machine's devices.
mount_dev() {
    local dev="$1"
    mount -t tmpfs -o mode=755,nosuid tmpfs "$dev"
    mknod -m 666 "$dev/null" c 1 3
    mknod -m 666 "$dev/zero" c 1 5
    mknod -m 666 "$dev/full" c 1 7
    mknod -m 666 "$dev/random" c 1 8
    mknod -m 666 "$dev/urandom" c 1 9
    mknod -m 666 "$dev/tty" c 5 0
    ln -s /proc/self/fd "$dev/fd"
    ln -s /proc/self/fd/0 "$dev/stdin"
    ln -s /proc/self/fd/1 "$dev/stdout"
    ln -s /proc/self/fd/2 "$dev/stderr"
    mkdir "$dev/pts" "$dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$dev/pts"
    ln -s pts/ptmx "$dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$dev/shm"
}

mount_root() {
    local root="$1"
    # A mount point of its own, as a machine's / is: unshare --mount-proc in the root (the
    # screen-reader case starts Orca so) cannot make a plain folder's propagation private.
    mount --bind "$root" "$root"
    mount -t proc -o nosuid,nodev,noexec proc "$root/proc"
    mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
    mount_dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755,nosuid,nodev tmpfs "$root/run"
    mkdir -m 1777 "$root/run/lock"
}

# The mounts go with the namespace anyway; unmounting them here also covers a root kept.
unmount_root() {
    local root="$1" target
    while read -r target; do
        umount -l "$target" 2>/dev/null || true
    done < <(awk -v root="$root" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r)
}

in_root() { # command... (as root, with a plain environment)
    chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Runs a command line in the clone as the chosen user, without a terminal or stdin, for at
# most step_limit seconds. It execs, so the caller's process (a subshell) becomes it.
as_player() { # [VAR=value...] command-line
    local vars=("${@:1:$#-1}") line="${*: -1}" uid=0 gid=0 home=/root name=root
    local path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    if [ "$user" != root ]; then
        uid="$(in_root id -u player)" gid="$(in_root id -g player)"
        home=/home/player name=player path=/usr/local/bin:/usr/bin:/bin
    fi
    exec timeout --kill-after=60 "$step_limit" unshare --mount -- /bin/sh -c "$enter_root" sh "$root" "$uid:$gid" "$gid" \
        /usr/bin/env -i HOME="$home" USER="$name" LOGNAME="$name" SHELL=/bin/bash PATH="$path" \
        "${vars[@]}" bash -c "cd ~/tessara && $line" </dev/null
}

# Makes the root the root of a mount namespace of its own, as a machine's / is, and runs the
# command there as the user: in a mere chroot the kernel refuses a user namespace (unshare
# --user, which the screen-reader case starts Orca in for an ordinary user).
#   sh -c "$enter_root" sh ROOT UID:GID GID command...
# shellcheck disable=SC2016
readonly enter_root='cd "$1" && mkdir -p .host && pivot_root . .host && umount -l /.host && rmdir /.host &&
    user="$2" group="$3" && shift 3 && exec chroot --userspec="$user" --groups="$group" / "$@"'

setup_root() {
    if [ -n "$deb" ]; then
        setup_deb_root
        return
    fi
    local packages=(git)
    case "$sound" in
        pulseaudio) packages+=(pulseaudio) ;;
        pipewire) packages+=(pipewire pipewire-pulse wireplumber) ;;
        none) ;;
    esac
    [ "$user" = root ] || packages+=(sudo)
    [ "$only" = test ] || packages+=(xvfb)
    cp /etc/resolv.conf /etc/hosts "$root/etc/"
    in_root apt-get update
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}"
    if [ "$user" = root ]; then
        mv "$root/clone" "$root/root/tessara"
    else
        in_root useradd --create-home --shell /bin/bash player
        echo 'player ALL=(ALL:ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/player"
        chmod 0440 "$root/etc/sudoers.d/player"
        mv "$root/clone" "$root/home/player/tessara"
        in_root chown -R player:player /home/player/tessara
    fi
}

# The root for --deb: the package and what it depends on, nothing else, and the player.
setup_deb_root() {
    cp /etc/resolv.conf /etc/hosts "$root/etc/"
    in_root apt-get update
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "/var/tmp/$(basename "$deb")"
    [ "$user" = root ] || in_root useradd --create-home --shell /bin/bash player
}

# Waits for the title window on the display while the process runs; ends both then.
await_title() { # display pid xvfb-pid limit-in-seconds what
    local display="$1" pid="$2" xvfb="$3" deadline=$((SECONDS + $4))
    while :; do
        if DISPLAY="$display" xdotool search --onlyvisible --name '^Tessara$' >/dev/null 2>&1; then
            echo "== the title window is shown"
            DISPLAY="$display" xwininfo -root -tree | grep -F '"Tessara"' || true
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            kill "$xvfb" 2>/dev/null || true
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            local status=0
            wait "$pid" || status=$?
            echo "== $5 ended with exit code $status before the title window appeared"
            kill "$xvfb" 2>/dev/null || true
            return 1
        fi
        if ((SECONDS >= deadline)); then
            echo "== no title window within $(($4 / 60)) minutes"
            kill "$pid" "$xvfb" 2>/dev/null || true
            return 1
        fi
        sleep 1
    done
}

# Starts Xvfb, this machine's own, or the root's with in_root; prints its display.
start_xvfb() { # [in_root]
    local display_file="$run/display" deadline
    : >"$display_file"
    "$@" /usr/bin/Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 \
        3>"$display_file" >"$run/xvfb.log" 2>&1 &
    xvfb=$!
    deadline=$((SECONDS + 30))
    until grep -q '[0-9]' "$display_file"; do
        if ((SECONDS >= deadline)) || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "Xvfb did not start: $(cat "$run/xvfb.log")" >&2
            return 1
        fi
        sleep 0.2
    done
    display=":$(tr -dc '0-9' <"$display_file")"
}

# Starts the installed game as the user on this machine's Xvfb, whose socket the root is
# lent, and waits for the title window.
run_deb() {
    local xvfb display pid uid=0 gid=0 home=/root
    start_xvfb || return 1
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    if [ "$user" != root ]; then
        uid="$(in_root id -u player)" gid="$(in_root id -g player)" home=/home/player
    fi
    timeout --kill-after=10 "$step_limit" chroot --userspec="$uid:$gid" --groups="$gid" "$root" \
        /usr/bin/env -i HOME="$home" PATH=/usr/bin:/bin:/usr/games DISPLAY="$display" \
        /usr/games/tessara </dev/null &
    pid=$!
    await_title "$display" "$pid" "$xvfb" "$step_limit" "/usr/games/tessara"
}

# Starts ./play.sh on a private Xvfb and waits for the title window; closes it then.
run_play() {
    local xvfb display pid
    start_xvfb in_root_chroot || return 1
    as_player DISPLAY="$display" 'exec ./play.sh' &
    pid=$! # timeout, which hands its signals to play.sh, which execs the game in the end
    await_title "$display" "$pid" "$xvfb" "$play_limit" "./play.sh"
}

# The root's own program, run in it: chroot alone, so its descriptors stay open.
in_root_chroot() { chroot "$root" "$@"; }

run_test() { as_player 'exec ./test.sh'; }

# Each step runs in a background subshell (where set -e holds, as it would not in a
# condition), its output in its log, for at most the seconds given (step_limit, which
# as_player and run_deb heed); this records how it ended and how long it took, and
# returns how it ended.
run_step() { # name limit function
    step_limit="$2"
    local start=$SECONDS status=0
    "$3" >"$run/$1.log" 2>&1 </dev/null &
    wait $! || status=$?
    echo "$status $((SECONDS - start))" >"$run/$1.result"
    return "$status"
}

inside() {
    trap 'unmount_root "$root"' EXIT
    mount_root "$root"
    run_step setup "$setup_limit" setup_root || return 1
    if [ -n "$deb" ]; then
        run_step deb "$play_limit" run_deb || true
    else
        [ "$only" = test ] || run_step play "$play_limit" run_play || true
        [ "$only" = play ] || run_step test "$test_limit" run_test || true
    fi
    # What the tests kept in the root's /tmp (screenshots, logs of a failed case) goes
    # with its tmpfs; the run folder keeps a copy.
    cp -a "$root/tmp" "$run/tmp" 2>/dev/null || true
    # The packages the root downloaded stay for the next run of the same release.
    cp -n "$root"/var/cache/apt/archives/*.deb "$debs/" 2>/dev/null || true
}

if [ "${1:-}" = --inside ]; then
    # Called by the part below, in new namespaces, with the run's settings in the environment.
    root="$FRESH_ROOT" run="$FRESH_RUN" debs="$FRESH_DEBS"
    user="$FRESH_USER" sound="$FRESH_SOUND" only="$FRESH_ONLY" deb="$FRESH_DEB"
    inside
    exit
fi

# ---- Outside: the options, the cached base, the fresh copy, the report ---------------------

user=root sound=pulseaudio commit=HEAD only="" keep="" deb=""
while [ $# -gt 0 ]; do
    case "$1" in
        --user) user="$2" && shift ;;
        --sound) sound="$2" && shift ;;
        --commit) commit="$2" && shift ;;
        --only) only="$2" && shift ;;
        --keep) keep=yes ;;
        --deb) deb="$2" && shift ;;
        -*) die "unknown option $1" ;;
        *) release="$1" ;;
    esac
    shift
done
case "${release:-}" in
    12 | bookworm) release=bookworm number=12 ;;
    13 | trixie) release=trixie number=13 ;;
    sid | unstable) release=sid number=unstable ;;
    *) die "name a release: bookworm (12), trixie (13) or sid" ;;
esac
case "$user" in root | player) ;; *) die "--user is root or player" ;; esac
case "$sound" in pulseaudio | pipewire | none) ;; *) die "--sound is pulseaudio, pipewire or none" ;; esac
case "$only" in "" | play | test) ;; *) die "--only is play or test" ;; esac
if [ -n "$deb" ]; then
    [ -f "$deb" ] || die "no package $deb"
    deb="$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
fi
[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mounts): run it with sudo"
sha="$(git -C "$here" rev-parse --verify "$commit^{commit}")" || die "no commit $commit"

# The URI of the first deb entry of this machine's apt sources that lists the suite.
source_uri() { # suite
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        if [[ "$file" == *.sources ]]; then
            # deb822: paragraphs of fields, the blank line between them.
            awk -v suite="$1" '
                function flush() { if (deb && has) { print uri; exit } deb = has = 0; uri = "" }
                /^[ \t]*#/ { next }
                /^[ \t]*$/ { flush(); next }
                tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
                tolower($1) == "uris:" { uri = $2 }
                tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) has = 1 }
                END { flush() }' "$file"
        else
            # One line per entry: deb [options] uri suite component...
            sed -e 's/\[[^]]*\]//' "$file" | awk -v suite="$1" '$1 == "deb" && $3 == suite { print $2; exit }'
        fi
    done | head -n 1
}
# shellcheck source=/dev/null
host_release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
archive="$(source_uri "$host_release")"
security="$(source_uri "$host_release-security")"
[ -n "$archive" ] || die "found no Debian archive for $host_release in /etc/apt/sources.list(.d)"

"$here/scripts/ensure_packages.sh" debootstrap xdotool x11-utils

roots="${TESSARA_ROOTS:-/var/tmp/tessara-roots}"
cache="$roots/cache"
debs="$cache/$release-debs"
mkdir -p "$cache" "$debs" "$roots/runs"
base="$cache/$release.tar"

# Debootstraps the pristine base once; a second run waits for the first one's.
exec {lock}>"$cache/$release.lock"
flock "$lock"
if [ ! -f "$base" ]; then
    echo "Debootstrapping a minimal Debian $number ($release) from $archive into $base (once)"
    staging="$(mktemp -d "$cache/$release.XXXXXX")"
    if ! debootstrap --variant=minbase "$release" "$staging" "$archive" >"$cache/$release.debootstrap.log" 2>&1; then
        rm -rf "$staging"
        die "debootstrap failed; its log is $cache/$release.debootstrap.log"
    fi
    {
        echo "deb $archive $release main"
        if [ "$release" != sid ]; then
            echo "deb $archive $release-updates main"
            [ -z "$security" ] || echo "deb $security $release-security main"
        fi
    } >"$staging/etc/apt/sources.list"
    chroot "$staging" apt-get clean
    tar -C "$staging" --numeric-owner -cpf "$base.part" .
    mv "$base.part" "$base"
    rm -rf "$staging"
fi
exec {lock}>&-

run="$roots/runs/$release-$user-$sound-$(date -u +%Y%m%dT%H%M%S)-$$"
root="$run/root"
mkdir -p "$root"
run="$(cd "$run" && pwd)" root="$run/root"
tar -C "$root" --numeric-owner -xpf "$base"
chmod 755 "$root" # the base was made in a private temporary folder
cp -l "$debs"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true
[ -z "$deb" ] || cp "$deb" "$root/var/tmp/"
# A clean clone holding only the commit, on a branch named main as a player's clone is.
git -c init.defaultBranch=unborn init -q "$root/clone"
git -C "$here" push -q "$root/clone" "$sha:refs/heads/main"
git -C "$root/clone" checkout -q main

case "$sound" in
    pulseaudio) server=PulseAudio ;;
    pipewire) server="PipeWire (pipewire, pipewire-pulse, wireplumber)" ;;
    none) server="none installed beforehand" ;;
esac
who="root"
if [ "$user" != root ] && [ -n "$deb" ]; then
    who="player, an ordinary user"
elif [ "$user" != root ]; then
    who="player, an ordinary user with passwordless sudo"
fi
echo "Fresh Debian $number ($release) root, commit ${sha:0:12}; user $who; sound server $server"
echo "Run folder $run"

# Each step records how it ended; one that could not even start is reported as not run.
FRESH_ROOT="$root" FRESH_RUN="$run" FRESH_DEBS="$debs" FRESH_USER="$user" FRESH_SOUND="$sound" \
    FRESH_ONLY="$only" FRESH_DEB="$deb" unshare --mount --pid --fork --kill-child -- bash "$here/scripts/fresh_root.sh" --inside || true

# Says how a step ended; returns non-zero when it did not pass.
report() { # name what
    local result="$run/$1.result" code seconds
    if [ ! -f "$result" ]; then
        echo "  $2: not run"
        return 1
    fi
    read -r code seconds <"$result"
    local took
    took="$((seconds / 60))m$((seconds % 60))s"
    if [ "$code" -eq 0 ]; then
        echo "  $2: passed in $took; log $run/$1.log"
    else
        echo "  $2: FAILED (exit code $code) after $took; log $run/$1.log"
        tail -n 15 "$run/$1.log" | sed 's/^/      /'
        return 1
    fi
}
status=0
{
    failed=0
    echo "Debian $number ($release), user $user, sound server $sound, commit ${sha:0:12}"
    report setup "setting up the root" || failed=1
    if [ -n "$deb" ]; then
        report deb "$(basename "$deb") installed with apt, the game started (title window shown)" || failed=1
    else
        [ "$only" = test ] || report play "./play.sh (title window shown)" || failed=1
        [ "$only" = play ] || report test "./test.sh" || failed=1
    fi
    exit "$failed"
} | tee "$run/summary.txt" || true
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

# Nothing may still be mounted in the root before it goes, or the machine's own would go too.
if [ -z "$keep" ]; then
    if awk -v root="$root" 'index($5, root) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "Something is still mounted under $root; left it in place" >&2
        status=1
    else
        rm -rf "$root"
    fi
fi
echo "The summary is in $run/summary.txt"
exit "$status"
