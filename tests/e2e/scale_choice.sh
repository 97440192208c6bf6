#!/usr/bin/env bash
# The scale the window opens at: as --scale asks, otherwise as the desktop
# asks through the Xft.dpi resource loaded into the X server (as a desktop
# loads it with xrdb) and the GDK_SCALE variable: the dots per inch divided by
# 96, rounded down, at least 1. The client area is then N x 419 by N x 242,
# its top-left corner still at (111, 130). A --scale outside 1 to 8 is refused
# in one line with status 2.
source "$(dirname "$0")/../desktop/lib.sh"

# --scale N: one line on stderr, nothing on stdout, status 2, no window.
for value in 0 9 x; do
    status=0
    timeout -s KILL 30 "$BOMO" --scale "$value" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [[ "$status" == 2 ]] || fail "--scale $value: exit status $status, stderr: $(cat "$E2E_TMP/err")"
    [[ ! -s "$E2E_TMP/out" ]] || fail "--scale $value: something on stdout: $(cat "$E2E_TMP/out")"
    [[ "$(wc -l <"$E2E_TMP/err")" == 1 ]] ||
        fail "--scale $value: stderr is not one line: $(cat "$E2E_TMP/err")"
    grep -qx "bomo: --scale takes a whole number from 1 to 8, not '$value' (see 'bomo --help')" \
        "$E2E_TMP/err" || fail "--scale $value: $(cat "$E2E_TMP/err")"
done

start_x
unset GDK_SCALE || true

# opens_at WIDTHxHEIGHT WHAT [ARGUMENT...]: the game opens with a client area
# of that size at (111, 130).
opens_at() {
    local size=$1 what=$2 id
    shift 2
    start_game "$@"
    id=$(window_named BOMO)
    local found
    found=$(client_place "$id")
    [[ "$found" == "$size at (111, 130)" ]] || fail "$what: the client area is $found, not $size"
    kill "$GAME_PID"
    wait_game
    window_gone "$id"
    note "$what: $found"
}

# resources LINE...: the X server's resources are these lines and no others.
resources() {
    printf '%s\n' "$@" | timeout -s KILL 10 xrdb -nocpp -load - || fail "xrdb -load failed"
}

timeout -s KILL 10 xrdb -remove || true
opens_at 419x242 "no resources"
resources 'Xft.dpi: 192'
opens_at 838x484 "Xft.dpi 192"
resources 'Xft.dpi: 96'
opens_at 419x242 "Xft.dpi 96"
resources 'Xft.dpi: 288' 'Xft.antialias: 1'
opens_at 1257x726 "Xft.dpi 288"
resources 'Xft.dpi: 191'
opens_at 419x242 "Xft.dpi 191"
# --scale over the desktop's scale.
resources 'Xft.dpi: 192'
opens_at 419x242 "--scale 1 at Xft.dpi 192" --scale 1
resources 'Xft.dpi: 96'
opens_at 1257x726 "--scale 3 at Xft.dpi 96" --scale 3
# GDK_SCALE over Xft.dpi.
GDK_SCALE=2 opens_at 838x484 "GDK_SCALE 2 at Xft.dpi 96"
resources 'Xft.dpi: 192'
GDK_SCALE=1 opens_at 419x242 "GDK_SCALE 1 at Xft.dpi 192"

echo "scale choice: ok"
