#!/usr/bin/env bash
# Unpacks Debian packages into FOLDER/<package> without installing them, for the tests that
# run a program of a package whose installation would change the machine: only the packages
# that are not installed, or every one named with --even-installed. With --with-depends,
# also every package they depend on that is not installed, and what those depend on (of
# alternatives, the first), so that the programs find their libraries in FOLDER.
#   scripts/unpack_packages.sh [--even-installed] [--with-depends] FOLDER PACKAGE...
# apt-get download fetches the version apt would install, which needs no root, and
# dpkg-deb -x unpacks its files: no maintainer script runs and nothing outside FOLDER
# changes. A package already unpacked there at that version is kept. Says one line of what
# it did; exits 1 with the reason when a package cannot be fetched or unpacked.
# Run by test.sh with unpacked_packages of scripts/packages.sh. Needs dpkg-query, apt-cache,
# apt-get and dpkg-deb.
set -euo pipefail

even_installed="" with_depends=""
while [ $# -gt 0 ]; do
    case "$1" in
    --even-installed) even_installed=yes ;;
    --with-depends) with_depends=yes ;;
    *) break ;;
    esac
    shift
done
if [ $# -lt 2 ]; then
    echo "usage: $0 [--even-installed] [--with-depends] FOLDER PACKAGE..." >&2
    exit 2
fi
mkdir -p "$1"
folder="$(cd "$1" && pwd)"
shift

scratch=""
trap '[ -z "$scratch" ] || rm -rf "$scratch"' EXIT

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

cannot() {
    echo "Cannot unpack $1: $2" >&2
    exit 1
}

# The packages named, then what they need that is not installed: an installed package's own
# needs are installed already.
with_needs() { # package...
    local -A seen=()
    local queue=("$@") package
    while [ ${#queue[@]} -gt 0 ]; do
        package="${queue[0]}"
        queue=("${queue[@]:1}")
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=yes
        echo "$package"
        installed "$package" && continue
        # "  |Depends: a" then "    b" offers a or b: the first line names the first.
        mapfile -t -O "${#queue[@]}" queue < <(LC_ALL=C apt-cache depends --important "$package" 2>/dev/null \
            | awk '/^ *[|]?(Pre)?Depends: [^<]/ { print $2 }')
    done
}

named=("$@")
if [ -n "$with_depends" ]; then
    mapfile -t all < <(with_needs "$@")
    set -- "${all[@]}"
fi
is_named() {
    local name
    for name in "${named[@]}"; do [ "$name" != "$1" ] || return 0; done
    return 1
}

unpacked=() kept=() left=()
for package in "$@"; do
    if { [ -z "$even_installed" ] || ! is_named "$package"; } && installed "$package"; then
        left+=("$package")
        continue
    fi
    version="$(LC_ALL=C apt-cache policy "$package" 2>/dev/null | sed -n 's/^ *Candidate: //p')"
    if [ -z "$version" ] || [ "$version" = "(none)" ]; then
        cannot "$package" "apt knows no version of it to fetch. Are the package lists empty? An administrator fills them as root with: apt-get update"
    fi
    target="$folder/$package"
    if [ -d "$target" ] && [ "$(cat "$target/.version" 2>/dev/null)" = "$version" ]; then
        kept+=("$package $version")
        continue
    fi
    # Fetched and unpacked beside the target, which it replaces only once it is complete.
    scratch="$(mktemp -d "$folder/.$package.XXXXXX")"
    if ! (cd "$scratch" && apt-get download "$package=$version") >"$scratch/apt.log" 2>&1; then
        cannot "$package" "apt-get download $package=$version failed: $(grep -m 1 '^E:' "$scratch/apt.log" || tail -n 1 "$scratch/apt.log")"
    fi
    debs=("$scratch"/*.deb)
    [ -f "${debs[0]}" ] || cannot "$package" "apt-get download $package=$version gave no package file"
    dpkg-deb -x "${debs[0]}" "$scratch/files" 2>"$scratch/dpkg.log" \
        || cannot "$package" "dpkg-deb -x failed: $(tail -n 1 "$scratch/dpkg.log")"
    echo "$version" >"$scratch/files/.version"
    rm -rf "$target"
    mv "$scratch/files" "$target"
    rm -rf "$scratch"
    scratch=""
    unpacked+=("$package $version")
done

# The words joined by the separator, which may be longer than one character.
joined() { # separator word...
    local separator="$1" out="$2"
    shift 2
    for word in "$@"; do out+="$separator$word"; done
    echo "$out"
}
said=()
[ ${#unpacked[@]} -eq 0 ] || said+=("unpacked $(joined ", " "${unpacked[@]}") into $folder")
[ ${#kept[@]} -eq 0 ] || said+=("kept $(joined ", " "${kept[@]}"), already unpacked in $folder")
[ ${#left[@]} -eq 0 ] || said+=("installed, so not unpacked: $(joined ", " "${left[@]}")")
line="$(joined "; " "${said[@]}")"
echo "${line^}."
