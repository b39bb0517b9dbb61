#!/usr/bin/env bash
# Runs scripts/unpack_packages.sh with a PATH whose dpkg-query, apt-cache and apt-get are
# stand-ins: apt-get download hands over small packages built here, which the script
# unpacks with the real dpkg-deb. Compares what it says, what it asked apt for and what it
# left in the folder with what the tests need.
#   tests/install/unpack_packages_test.sh <scripts/unpack_packages.sh>
set -uo pipefail
script="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-unpack.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# The real tools the script and dpkg-deb may use; dpkg-query and apt are never among them.
tools="$scratch/tools"
mkdir "$tools"
for tool in bash env grep sed tail cat mktemp rm mv mkdir dpkg-deb tar xz gzip zstd; do
    found="$(command -v "$tool")" && ln -s "$found" "$tools/$tool"
done

# Packages to hand over: alpha 1 and alpha 2 (a program whose text is its version, and a
# maintainer script that would leave a mark if anything ran it), beta 1.
debs="$scratch/debs"
mkdir "$debs"
make_deb() { # package version
    local root="$scratch/root-$1-$2"
    mkdir -p "$root/DEBIAN" "$root/usr/libexec"
    printf 'Package: %s\nVersion: %s\nArchitecture: all\nMaintainer: Tessara tests <tests@tessara.invalid>\nDescription: a package of the test\n' \
        "$1" "$2" >"$root/DEBIAN/control"
    printf '#!/bin/sh\ntouch "%s/maintainer-script-ran"\n' "$scratch" >"$root/DEBIAN/postinst"
    chmod 755 "$root/DEBIAN/postinst"
    printf '#!/bin/sh\necho %s %s\n' "$1" "$2" >"$root/usr/libexec/$1-tool"
    chmod 755 "$root/usr/libexec/$1-tool"
    dpkg-deb --root-owner-group -Zgzip --build "$root" "$debs/${1}_${2}_all.deb" >/dev/null
}
make_deb alpha 1
make_deb alpha 2
make_deb beta 1

standins="$scratch/standins"
mkdir "$standins"
cat >"$standins/dpkg-query" <<'EOF'
#!/bin/bash
# dpkg-query -W -f='${Status}' PACKAGE
for installed in $STANDIN_INSTALLED; do
    [ "$installed" = "${!#}" ] && { printf 'install ok installed'; exit 0; }
done
echo "dpkg-query: no packages found matching ${!#}" >&2
exit 1
EOF
cat >"$standins/apt-cache" <<'EOF'
#!/bin/bash
# apt-cache policy PACKAGE; STANDIN_VERSIONS holds package=version words.
echo "apt-cache $*" >>"$STANDIN_CALLS"
for known in $STANDIN_VERSIONS; do
    if [ "${known%%=*}" = "$2" ]; then
        printf '%s:\n  Installed: (none)\n  Candidate: %s\n  Version table:\n' "$2" "${known#*=}"
        exit 0
    fi
done
exit 0
EOF
cat >"$standins/apt-get" <<'EOF'
#!/bin/bash
# apt-get download PACKAGE=VERSION, into the current folder; STANDIN_DOWNLOAD=fail refuses.
echo "apt-get $*" >>"$STANDIN_CALLS"
if [ "${STANDIN_DOWNLOAD:-}" = fail ]; then
    echo "Err:1 http://deb.debian.org/debian bookworm/main ${2%%=*} ${2#*=}"
    echo "E: Failed to fetch http://deb.debian.org/debian/pool/main/${2%%=*}.deb  Temporary failure resolving 'deb.debian.org'"
    exit 100
fi
cp "$STANDIN_DEBS/${2%%=*}_${2#*=}_all.deb" .
EOF
chmod +x "$standins"/*

bin="$scratch/bin"
mkdir "$bin"
cp -P "$tools"/* "$bin/"
for standin in dpkg-query apt-cache apt-get; do
    ln -s "$standins/$standin" "$bin/$standin"
done
ln -s "$(command -v cp)" "$bin/cp" # for the stand-in's download

folder="$scratch/unpacked"
# shellcheck source=tests/install/failures.sh
source "${BASH_SOURCE[0]%/*}/failures.sh"

# Runs the script with one case's stand-ins on the same folder as the case before.
run_case() { # name installed versions download argument...
    case_name="$1"
    local installed="$2" versions="$3" download="$4"
    shift 4
    : >"$scratch/calls"
    status=0
    said="$(env -i PATH="$bin" STANDIN_INSTALLED="$installed" STANDIN_VERSIONS="$versions" \
        STANDIN_DOWNLOAD="$download" STANDIN_DEBS="$debs" STANDIN_CALLS="$scratch/calls" \
        "$script" "$@" 2>&1)" || status=$?
    calls="$(cat "$scratch/calls")"
}

expect() { # status said calls
    [ "$status" = "$1" ] || fail "exit code" "$1" "$status"
    [ "$said" = "$2" ] || fail "what it said" "$2" "$said"
    [ "$calls" = "$3" ] || fail "the calls of apt" "$(printf '\n%s' "$3")" "$(printf '\n%s' "$calls")"
}

# What the folder holds: each package's version and what its program says, then anything
# else left in the folder itself.
expect_folder() { # description
    local seen="" package
    for package in alpha beta; do
        [ -e "$folder/$package" ] || continue
        seen+="$package: $(cat "$folder/$package/.version" 2>/dev/null) $("$folder/$package/usr/libexec/$package-tool" 2>&1); "
    done
    seen+="$(cd "$folder" 2>/dev/null && find . -mindepth 1 -maxdepth 1 ! -name alpha ! -name beta | sort | tr '\n' ' ')"
    [ "$seen" = "$1" ] || fail "the folder" "$1" "$seen"
    [ ! -e "$scratch/maintainer-script-ran" ] || fail "no maintainer script" "no mark" "a mark"
}

run_case installed_is_left "alpha" "alpha=1" ok "$folder" alpha
expect 0 "Installed, so not unpacked: alpha." ""
expect_folder ""

run_case missing_is_unpacked "" "alpha=1" ok "$folder" alpha
expect 0 "Unpacked alpha 1 into $folder." "apt-cache policy alpha
apt-get download alpha=1"
expect_folder "alpha: 1 alpha 1; "

run_case same_version_is_kept "" "alpha=1" ok "$folder" alpha
expect 0 "Kept alpha 1, already unpacked in $folder." "apt-cache policy alpha"
expect_folder "alpha: 1 alpha 1; "

run_case failed_download_keeps_the_copy "" "alpha=2" fail "$folder" alpha
expect 1 "Cannot unpack alpha: apt-get download alpha=2 failed: E: Failed to fetch http://deb.debian.org/debian/pool/main/alpha.deb  Temporary failure resolving 'deb.debian.org'" \
    "apt-cache policy alpha
apt-get download alpha=2"
expect_folder "alpha: 1 alpha 1; "

run_case new_version_replaces "" "alpha=2" ok "$folder" alpha
expect 0 "Unpacked alpha 2 into $folder." "apt-cache policy alpha
apt-get download alpha=2"
expect_folder "alpha: 2 alpha 2; "

run_case even_installed "alpha beta" "alpha=2 beta=1" ok --even-installed "$folder" alpha beta
expect 0 "Unpacked beta 1 into $folder; kept alpha 2, already unpacked in $folder." \
    "apt-cache policy alpha
apt-cache policy beta
apt-get download beta=1"
expect_folder "alpha: 2 alpha 2; beta: 1 beta 1; "

rm -rf "$folder"
run_case each_as_it_stands "alpha" "alpha=2 beta=1" ok "$folder" alpha beta
expect 0 "Unpacked beta 1 into $folder; installed, so not unpacked: alpha." \
    "apt-cache policy beta
apt-get download beta=1"
expect_folder "beta: 1 beta 1; "

run_case unknown_to_apt "" "alpha=2" ok "$folder" gamma
expect 1 "Cannot unpack gamma: apt knows no version of it to fetch. Are the package lists empty? An administrator fills them as root with: apt-get update" \
    "apt-cache policy gamma"
expect_folder "beta: 1 beta 1; "

failures_end
echo "unpack_packages: every case as expected"
