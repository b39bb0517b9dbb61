#!/usr/bin/env bash
# Fails on any finding of shellcheck, at its default severity, in a shell script of the
# project: every *.sh and every file that starts with a shell's #! line. Each is read with
# the files it sources, as they lie from the source folder. A check is disabled only inline,
# in the script, with the reason beside it.
#   tests/checks/shellcheck.sh [source folder]
set -euo pipefail
source_dir="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$source_dir"

scripts=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da|)sh\b'; then
        scripts+=("${file#./}")
    fi
done < <(find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune -o -type f \
    ! -name '*.cpp' ! -name '*.h' ! -name '*.xpm' ! -name '*.png' ! -name '*.jpg' -print0 | sort -z)
((${#scripts[@]} > 0)) || { echo "no shell scripts found in $source_dir" >&2; exit 1; }
shellcheck -x "${scripts[@]}"
echo "shellcheck finds nothing in ${#scripts[@]} scripts: ${scripts[*]}"
