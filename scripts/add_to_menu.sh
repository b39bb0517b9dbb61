#!/usr/bin/env bash
# Puts an installed Tessara into the user's application menu: its menu entry (whose Exec is
# the installed program) and its icons go under the user's data folder, replacing those of
# an earlier run. Nothing else there is touched.
#   scripts/add_to_menu.sh <prefix the game was installed into>
# Run by play.sh. Refreshes the menu's and the icons' caches with update-desktop-database
# and gtk-update-icon-cache where they are installed.
set -euo pipefail
prefix="$1"
# The user's data folder as the game and the desktop take it: a relative one counts as unset.
data="${XDG_DATA_HOME:-}"
[[ "$data" == /* ]] || data="$HOME/.local/share"

shopt -s nullglob
entries=("$prefix"/share/applications/*.desktop)
icons=("$prefix"/share/icons/hicolor/*/apps/*.png)
[ ${#entries[@]} -gt 0 ] || { echo "add_to_menu: no menu entry installed in $prefix/share/applications" >&2; exit 1; }

mkdir -p "$data/applications"
cp -f "${entries[@]}" "$data/applications/"
for icon in "${icons[@]}"; do
    size_folder="${icon#"$prefix/share/icons/hicolor/"}"
    mkdir -p "$data/icons/hicolor/$(dirname "$size_folder")"
    cp -f "$icon" "$data/icons/hicolor/$size_folder"
done

# Menus that keep caches see the change at once; without these tools they find it later.
if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t "$data/icons/hicolor" || true
fi
