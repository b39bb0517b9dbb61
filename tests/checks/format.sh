#!/usr/bin/env bash
# Fails when clang-format, with the project's .clang-format, would change any C++ source or
# header of the project, and names what it would change. Build folders are not sources.
#   tests/checks/format.sh [source folder]
set -euo pipefail
source_dir="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$source_dir"

mapfile -t sources < <(find . \( -path './build*' -o -path ./.git -o -path ./.cache \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
((${#sources[@]} > 0)) || { echo "no C++ sources found in $source_dir" >&2; exit 1; }
clang-format --dry-run -Werror "${sources[@]}"
echo "clang-format leaves all ${#sources[@]} C++ files as they are"
