#!/bin/bash
# The programs hold no path of the folders they were built in, their debug information included:
# the compilers write the source folder as "." and the build folder by its place under it (the
# prefix maps of CMakeLists.txt), so that a commit builds to the same bytes in any clone
# (tools/check-reproducible builds one twice and compares).
#   no-build-paths.sh SOURCE_DIR BUILD_DIR PROGRAM...
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: no-build-paths.sh SOURCE_DIR BUILD_DIR PROGRAM..." >&2; exit 2; }
source_dir=$1 build_dir=$2
shift 2

fail=0
for program in "$@"; do
    [ -s "$program" ] || { echo "FAIL: $program is missing" >&2; exit 1; }
    for folder in "$source_dir" "$build_dir"; do
        if grep -q -a -F -e "$folder" "$program"; then
            echo "FAIL: $(basename "$program") holds the path $folder, as in:" >&2
            strings -a "$program" | grep -F -e "$folder" | head -n 5 | sed 's/^/    /' >&2
            fail=1
        fi
    done
    [ "$fail" = 1 ] || echo "$(basename "$program"): neither $source_dir nor $build_dir"
done
exit "$fail"
