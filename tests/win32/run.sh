#!/usr/bin/env bash
# Runs the Windows program's tests: one X server with openbox and one fresh
# Wine prefix for the whole run (session.sh; a prefix takes seconds to make),
# then every test script of this folder in turn, each bounded. Runs them all
# and names every one that failed at the end (status 1 when any did); ends
# the prefix's server and removes the prefix at the end.
#
#   tests/win32/run.sh [TEST...]        (TEST: a script's name without .sh,
#                                        or a shared scenario's test name)
#
# The scenarios that every desktop plays (tests/desktop/scenarios) run here
# with the Wine launcher, under the test names of the table below.
#
# The builds it tests: build-windows (BOMO_WINDOWS_BUILD) and the Linux
# build (BOMO_HOST_BUILD, default build) with its test programs; pictures and
# records go to build-windows/wine-shots/TEST.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
export WIN_BUILD=${BOMO_WINDOWS_BUILD:-$root/build-windows}
export HOST_BUILD=${BOMO_HOST_BUILD:-$root/build}
export BOMO_EXE=$WIN_BUILD/BOMO.exe
export WIN_PROGRAMS=$WIN_BUILD/tests/win32
export WINEDEBUG=-all
export DESKTOP=wine
shots=$WIN_BUILD/wine-shots

tests=("$@")
if [[ ${#tests[@]} -eq 0 ]]; then
    # The quick checks of the files first, then the window.
    tests=(resources package pictures same_rules numbers arguments window first_frame
        planted_dlls scaled_first_frame scale_choice fullscreen keys gamepad game_over played_game
        scaled_knock_away close alt_f4 watch watch_link viewer chosen_keys)
fi
declare -A scenario_of=([first_frame]=first_frame [scaled_first_frame]=scaled_first_frame
    [fullscreen]=fullscreen [played_game]=played_game [scaled_knock_away]=scaled_knock_away
    [close]=close_during_knock [watch_link]=watch_link [viewer]=viewer [chosen_keys]=chosen_keys)
# script_of TEST: the script that the test runs.
script_of() {
    if [[ -n "${scenario_of[$1]:-}" ]]; then
        echo "$root/tests/desktop/scenarios/${scenario_of[$1]}.sh"
    else
        echo "$here/$1.sh"
    fi
}
for name in "${tests[@]}"; do
    [[ -f "$(script_of "$name")" ]] || { echo "run.sh: no test $name" >&2; exit 2; }
done
for program in "$BOMO_EXE" "$WIN_BUILD/bomo-replay.exe" "$WIN_BUILD/tools/picture-dump/bomo-picture-dump.exe" \
    "$HOST_BUILD/bomo-replay" "$HOST_BUILD/tests/e2e/bot/bomo-bot" \
    "$HOST_BUILD/tools/picture-dump/bomo-picture-dump" "$HOST_BUILD/tests/storm/bomo-storm-player"; do
    [[ -f "$program" ]] || { echo "run.sh: $program is missing: build it first" >&2; exit 2; }
done

source "$here/session.sh"
start_wine_session

failed=()
for name in "${tests[@]}"; do
    export WINE_SHOTS=$shots/$name
    rm -rf "$WINE_SHOTS"
    mkdir -p "$WINE_SHOTS"
    started=$(date +%s)
    if ! timeout -s KILL 300 bash "$(script_of "$name")"; then
        echo "FAILED: win32.$name (records in $WINE_SHOTS)" >&2
        failed+=("$name")
        continue
    fi
    echo "passed: win32.$name ($(($(date +%s) - started)) s)"
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "windows tests: ${#failed[@]} of ${#tests[@]} failed: ${failed[*]}" >&2
    exit 1
fi
echo "windows tests: all ${#tests[@]} passed"
