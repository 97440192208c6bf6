#!/usr/bin/env bash
# check_format.sh CLANG_FORMAT: fails, naming the files, when a C++ file
# tracked by git is not laid out as .clang-format says.
set -euo pipefail
clang_format=$1
mapfile -t files < <(git ls-files '*.cpp' '*.h')
bad=()
for file in "${files[@]}"; do
    [[ -f "$file" ]] || continue
    if ! "$clang_format" --dry-run -Werror "$file" >/dev/null 2>&1; then
        bad+=("$file")
    fi
done
if [[ ${#bad[@]} -gt 0 ]]; then
    echo "not formatted (run clang-format -i on them): ${bad[*]}" >&2
    exit 1
fi
echo "${#files[@]} files formatted"
