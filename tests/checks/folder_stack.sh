#!/usr/bin/env bash
# Fails when a folder of the game includes a header from a folder that does not lie below
# it. The folders form a stack, lowest first; a folder may include its own headers and
# those of any lower level, never one of its own level or above:
#   core/ files/ widgets/ the rules' state and calendar; reading and replacing files with
#                         care; the pieces every window is made of
#   map/ reports/ save/ sound/
#                         each subsystem: its plain code, then its windows or back end
#   ui/                   the main and title windows, which bring the subsystems together
#   app/                  main
#   tests/checks/folder_stack.sh [source folder]
set -euo pipefail
source_dir="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$source_dir"

levels=("core files widgets" "map reports save sound" "ui" "app")

declare -A level_of=()
for level in "${!levels[@]}"; do
    for folder in ${levels[level]}; do
        level_of[$folder]=$level
    done
done

status=0
for folder in "${!level_of[@]}"; do
    [ -d "$folder" ] || continue
    # file:line:#include "dir/name"
    while IFS=: read -r file line include; do
        target="${include#*\"}"
        target="${target%%/*}"
        if [ "$target" = "$folder" ]; then
            continue
        fi
        if [ -z "${level_of[$target]:-}" ] || ((level_of[$target] >= level_of[$folder])); then
            echo "$file:$line: $folder/ includes $target/, which does not lie below it: $include"
            status=1
        fi
    done < <(grep -rnE '^#include "[^"/]+/' --include='*.h' --include='*.cpp' "$folder" || true)
done
if ((status == 0)); then
    echo "every include goes down the stack: ${levels[*]}"
fi
exit "$status"
