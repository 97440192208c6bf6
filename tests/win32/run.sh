#!/usr/bin/env bash
# Runs the Windows program's tests: one X server with openbox and one fresh
# Wine prefix for the whole run (a prefix takes seconds to make), then every
# test script of this folder in turn, each bounded. Stops at the first
# failure; ends the prefix's server and removes the prefix at the end.
#
#   tests/win32/run.sh [TEST...]        (TEST: a script's name without .sh)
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
shots=$WIN_BUILD/wine-shots

tests=("$@")
if [[ ${#tests[@]} -eq 0 ]]; then
    # The quick checks of the files first, then the window.
    tests=(resources package pictures same_rules arguments window first_frame keys game_over
        played_game close)
fi
for name in "${tests[@]}"; do
    [[ -f "$here/$name.sh" ]] || { echo "run.sh: no test $name" >&2; exit 2; }
done
for program in "$BOMO_EXE" "$WIN_BUILD/bomo-replay.exe" "$WIN_PROGRAMS/bomo-picture-dump.exe" \
    "$HOST_BUILD/bomo-replay" "$HOST_BUILD/tests/e2e/bot/bomo-bot" \
    "$HOST_BUILD/tests/win32/bomo-picture-dump" "$HOST_BUILD/tests/storm/bomo-storm-player"; do
    [[ -f "$program" ]] || { echo "run.sh: $program is missing: build it first" >&2; exit 2; }
done

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
pids=()
finish() {
    local status=$?
    if [[ -d "$WINEPREFIX" ]]; then
        timeout -s KILL 30 wineserver -k 2>/dev/null || true
        timeout -s KILL 30 wineserver -w 2>/dev/null || true
    fi
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
    exit "$status"
}
trap finish EXIT

# The X server, on a free display, and openbox in it.
: >"$scratch/display"
timeout -s KILL 3600 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$scratch/display" && break
    sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$scratch/display" || { cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$scratch/display")"
unset WAYLAND_DISPLAY || true
timeout -s KILL 3600 openbox --sm-disable --config-file "$here/openbox-rc.xml" \
    2>"$scratch/openbox.log" &
pids+=($!)
for _ in $(seq 200); do
    timeout -s KILL 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
echo "# X server on $DISPLAY with openbox"

# The prefix. Its server is started first and kept running: the services it
# starts inherit the standard output of the first program, and a pipe from
# that program would then never close.
started=$(date +%s%N)
timeout -s KILL 30 wineserver -p
timeout -s KILL 300 wineboot -i >"$scratch/wineboot.log" 2>&1 ||
    { cat "$scratch/wineboot.log" >&2; echo "run.sh: cannot make the Wine prefix" >&2; exit 1; }
echo "# Wine prefix made in $((($(date +%s%N) - started) / 1000000)) ms"

for name in "${tests[@]}"; do
    export WINE_SHOTS=$shots/$name
    rm -rf "$WINE_SHOTS"
    mkdir -p "$WINE_SHOTS"
    started=$(date +%s)
    if ! timeout -s KILL 300 bash "$here/$name.sh"; then
        echo "FAILED: win32.$name (records in $WINE_SHOTS)" >&2
        exit 1
    fi
    echo "passed: win32.$name ($(($(date +%s) - started)) s)"
done
echo "windows tests: all ${#tests[@]} passed"
