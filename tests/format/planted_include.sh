#!/usr/bin/env bash
# planted_include.sh: tools/check-rooms refuses a copy of the tree with one
# include planted against the rooms' order, naming the file and the include,
# for each kind of crossing it guards.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# FILE INCLUDE: plants the include in a fresh copy and expects a refusal.
refused() {
    local file=$1 include=$2 copy=$work/tree out
    rm -rf "$copy"
    mkdir -p "$copy"
    (cd "$top" && cp -r game assets scene input flow record app board platform "$copy"/)
    printf '#include "%s"\n' "$include" >>"$copy/$file"
    if out=$("$top/tools/check-rooms" "$copy" 2>&1); then
        echo "FAILED: \"$include\" planted in $file passed: $out" >&2
        exit 1
    fi
    if [[ $out != *"$file: includes \"$include\""* ]]; then
        echo "FAILED: the refusal does not name $file and \"$include\": $out" >&2
        exit 1
    fi
    echo "refused as it should be: $out"
}

"$top/tools/check-rooms" "$top"
refused scene/scene.cpp record/record.h
refused scene/compositor.h flow/platform.h
refused scene/compositor.cpp input/game_event.h
refused flow/event_flow.cpp record/record_writer.h
refused record/record.cpp app/game.h
refused game/numeric.cpp scene/scene.h
refused platform/sdl/sdl_window.cpp platform/win32/win32_window.h
refused platform/sdl/sdl_window.cpp app/game.h
refused input/pad_mapping.cpp flow/platform.h
refused board/replayed_game.cpp scene/scene.h
refused board/board_service.cpp flow/platform.h
refused board/board_main.cpp app/game.h
refused app/game.cpp board/store.h
