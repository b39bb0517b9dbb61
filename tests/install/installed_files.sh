#!/usr/bin/env bash
# Installs the build twice into scratch prefixes, one plain and one whose name holds every
# character a menu entry must quote, and checks what a desktop reads from them: the menu
# entry and the metainfo against the desktop's own validators, the Exec line, the icon at
# each size against the pixels of the drawings it is made of, the man page as man renders
# it, and the copies that play.sh puts into a user's menu.
#   tests/install/installed_files.sh <build folder> <source folder> <version> <release date>
set -uo pipefail
build="$1"
source="$2"
version="$3"
release_date="$4"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tessara-installed.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
readonly id=org.tessaragame.tessara

# shellcheck source=tests/install/failures.sh
source "${BASH_SOURCE[0]%/*}/failures.sh"

install_into() {
    cmake --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1 \
        || { echo "cmake --install into $1 failed:"; cat "$scratch/install.log"; exit 1; }
}

# Runs a validator and fails with its words unless it accepts the file.
validated() { # what command...
    local what="$1" said
    shift
    said="$("$@" 2>&1)" || fail "$what" "accepted by $1" "$said"
}

line_of() { # file key: the first "key=..." line
    grep -m1 "^$2=" "$1"
}

plain="$scratch/plain"
install_into "$plain"
entry="$plain/share/applications/$id.desktop"
metainfo="$plain/share/metainfo/$id.metainfo.xml"
validated "menu entry" desktop-file-validate "$entry"
# Not even a pedantic note (appstreamcli's lines of findings start with their level) but
# these two, each for its reason:
#   url-homepage-missing: the game has no homepage yet, and the metainfo names none it lacks.
#   unknown-tag developer: appstream before 1.0 (Debian 12) predates <developer>, which 1.0 asks for.
accepted='^W: [^ ]+: url-homepage-missing$|^I: [^ ]+: unknown-tag developer$'
validator_status=0
said="$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1)" || validator_status=$?
findings="$(grep -E '^[EWIP]: ' <<<"$said" | grep -vE "$accepted")"
[ -z "$findings" ] || fail "metainfo, validated pedantically" "no finding but url-homepage-missing" "$said"
# A validator that failed on nothing but the accepted warning found nothing else.
if [ "$validator_status" -ne 0 ] && ! grep -qE '^W: [^ ]+: url-homepage-missing$' <<<"$said"; then
    fail "metainfo" "accepted by appstreamcli" "$said"
fi
[ "$(line_of "$entry" Exec)" = "Exec=\"$plain/tessara\"" ] \
    || fail "Exec of the menu entry" "Exec=\"$plain/tessara\"" "$(line_of "$entry" Exec)"
[ "$(line_of "$entry" Icon)" = "Icon=$id" ] || fail "Icon of the menu entry" "Icon=$id" "$(line_of "$entry" Icon)"
for tag in "<id>$id</id>" "<project_license>GPL-3.0-or-later</project_license>" \
    "<metadata_license>CC0-1.0</metadata_license>" '<content_rating type="oars-1.1"/>' \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" "<binary>tessara</binary>" \
    "<release version=\"$version\" date=\"$release_date\"/>"; do
    grep -qF "$tag" "$metainfo" || fail "metainfo" "$tag" "not in $metainfo"
done
[ -x "$plain/tessara" ] || fail "program" "$plain/tessara" "missing"

# Every language the game is translated into is in the menu entry and the metainfo too.
languages=()
for translation in "$plain"/translations/tessara_*.qm; do
    [ -f "$translation" ] || continue
    language="${translation##*/tessara_}"
    languages+=("${language%.qm}")
done
((${#languages[@]} > 0)) || fail "translations" "$plain/translations/tessara_*.qm" "none"
for language in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
        line_of "$entry" "$key\\[$language\\]" >/dev/null \
            || fail "menu entry in $language" "${key}[$language]=..." "not in $entry"
    done
    for tag in "<summary xml:lang=\"$language\">" "<p xml:lang=\"$language\">"; do
        grep -qF "$tag" "$metainfo" || fail "metainfo in $language" "$tag" "not in $metainfo"
    done
done

# The man page renders without a warning from groff, under its name and version.
man_page="$plain/share/man/man6/tessara.6"
if [ -f "$man_page" ]; then
    rendered="$(MANWIDTH=80 man --warnings -l "$man_page" 2>"$scratch/man.warnings")"
    [ -s "$scratch/man.warnings" ] && fail "man page" "no warning from man -l" "$(cat "$scratch/man.warnings")"
    first="$(head -n 1 <<<"$rendered" | tr -s ' ')"
    [ "$first" = "TESSARA(6) Games TESSARA(6)" ] || fail "man page's first line" "TESSARA(6) Games TESSARA(6)" "$first"
    last="$(tail -n 1 <<<"$rendered" | tr -s ' ')"
    [ "$last" = "Tessara $version $release_date TESSARA(6)" ] \
        || fail "man page's last line" "Tessara $version $release_date TESSARA(6)" "$last"
else
    fail "man page" "$man_page" "missing"
fi

# Pixel (x, y) of an icon as #RRGGBBAA: each size is a drawing repeated by whole pixels, so
# an edge of the art lands on a multiple of the factor and the colours stay three.
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 { print $3 }'
}
declare -A colour_of=([transparent]='#00000000' [navy]='#000080FF' [white]='#FFFFFFFF')
while read -r size x y colour; do
    [ -n "$size" ] || continue
    icon="$plain/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || { fail "icon $size" "$icon" "missing"; continue; }
    seen="$(pixel "$icon" "$x" "$y")"
    [ "$seen" = "${colour_of[$colour]}" ] \
        || fail "icon $size, pixel ($x, $y)" "$colour ${colour_of[$colour]}" "$seen"
done <<'ROWS'
16 0 0 transparent
16 7 1 navy
16 6 1 transparent
16 7 2 white
16 5 8 navy
16 4 8 white
16 13 6 navy
16 14 6 transparent
16 8 11 white
16 15 15 white
16 0 15 navy

24 11 1 navy
24 10 1 transparent
24 13 1 transparent
24 11 2 white
24 0 11 transparent
24 0 12 navy
24 12 16 white
24 23 23 white

48 22 2 navy
48 21 3 transparent
48 24 32 white
48 47 47 white

32 0 0 transparent
32 14 2 navy
32 13 2 transparent
32 15 3 white
32 31 31 white
64 29 5 navy
64 27 4 transparent
128 59 11 navy
128 60 12 white
256 119 23 navy
256 111 16 transparent
256 112 16 navy
256 127 24 white
256 0 255 navy
256 255 255 white
ROWS
for size in 16 24 32 48 64 128 256; do
    icon="$plain/share/icons/hicolor/${size}x${size}/apps/$id.png"
    seen="$(convert "$icon" -format '%wx%h %k' info:)"
    [ "$seen" = "${size}x$size 3" ] || fail "icon $size" "${size}x$size with 3 colours" "$seen"
done
# Each size is its drawing, pixel for pixel, or the largest drawing that divides it with
# each pixel repeated: never a smaller drawing enlarged further, never a scale that blurs.
while read -r size drawing; do
    icon="$plain/share/icons/hicolor/${size}x${size}/apps/$id.png"
    convert "$source/widgets/icon/$drawing" -filter point -resize "${size}x$size" "$scratch/repeated.png"
    # ImageMagick 6 says the count ("0"), 7.1.2 adds it normalized ("0 (0)").
    differing="$(compare -metric AE "$icon" "$scratch/repeated.png" null: 2>&1)"
    [ "${differing%% *}" = 0 ] || fail "icon $size" "$drawing repeated to ${size}x$size" "$differing pixels differ"
done <<'ROWS'
16 tessara_16.xpm
24 tessara_24.xpm
32 tessara.xpm
48 tessara_24.xpm
64 tessara.xpm
128 tessara.xpm
256 tessara.xpm
ROWS

# play.sh's step into the user's menu: under the home's data folder, a second run brings an
# outdated entry up to date, and a neighbour's entry stays.
home="$scratch/home"
user_entries="$home/.local/share/applications"
mkdir -p "$user_entries"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' >"$user_entries/other.desktop"
add_to_menu() {
    env -u XDG_DATA_HOME HOME="$home" "$source/scripts/add_to_menu.sh" "$plain" \
        || fail "add_to_menu.sh" "exit code 0" "exit code $?"
}
add_to_menu
echo "Exec=an-older-game" >>"$user_entries/$id.desktop"
add_to_menu
cmp -s "$plain/share/applications/$id.desktop" "$user_entries/$id.desktop" \
    || fail "menu entry after a second run" "the installed entry" "$(cat "$user_entries/$id.desktop")"
validated "the user's menu entry" desktop-file-validate "$user_entries/$id.desktop"
grep -qx "Name=Other" "$user_entries/other.desktop" || fail "a neighbour's entry" "left alone" "changed"
for size in 16 24 32 48 64 128 256; do
    icon="hicolor/${size}x${size}/apps/$id.png"
    cmp -s "$plain/share/icons/$icon" "$home/.local/share/icons/$icon" \
        || fail "the user's icon $size" "a copy of the installed icon" "none or another"
done

# A folder name with a space, quotes, a dollar, backquotes and a percent sign. (CMake itself
# cannot install into a folder whose name holds a backslash.)
odd="$scratch/my games/\"100%\" \$5 \`x\`"
install_into "$odd"
entry="$odd/share/applications/$id.desktop"
validated "menu entry in an odd folder" desktop-file-validate "$entry"
# shellcheck disable=SC2016 # the backslashes and the dollar are the file's own
expected='Exec="'"$scratch"'/my games/\\"100%%\\" \\$5 \\`x\\`/tessara"'
[ "$(line_of "$entry" Exec)" = "$expected" ] \
    || fail "Exec in an odd folder" "$expected" "$(line_of "$entry" Exec)"

failures_end
echo "installed files: all checks passed"
