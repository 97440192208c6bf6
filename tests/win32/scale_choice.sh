#!/usr/bin/env bash
# The scale the window opens at under Wine: as --scale asks, otherwise the
# monitor's DPI divided by 96, rounded down, at least 1. Wine has one DPI for
# all monitors and each program reads it as it starts from the prefix's
# registry: LogPixels under HKCU\Control Panel\Desktop (where Windows keeps
# it too). At 192 the client area is 838 x 484 at (111, 130) and the score
# line keeps its 96-dpi size, enlarged with the rest; at 96 the window is as
# it always was.
#
# A move to a monitor of another DPI: Windows sends WM_DPICHANGED, which Wine
# never does; bomo-dpi-change.exe sends it as Windows would. Without --scale
# the window takes the new monitor's scale at the place the system suggests,
# and the rules see nothing of it: ticks go on, no other event comes. With
# --scale the scale stays.
source "$(dirname "$0")/lib.sh"
pointer_away

# dpi N: the DPI that programs started from now on see.
dpi() {
    wine_run 30 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1 || fail "cannot set LogPixels to $1"
}

# opens_at SIZE DPI WHAT [ARGUMENT...]: the game opens with a client area of
# SIZE (WIDTHxHEIGHT) at (111, 130) on a monitor of DPI, as Windows and the
# X server say; the game is left running (GAME_PID, window ID).
opens_at() {
    local size=$1 dpi=$2 what=$3
    shift 3
    start_recorded_wine_game "$WINE_SHOTS/record.txt" "$@"
    wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$E2E_TMP/report.txt" ||
        fail "$what: no window: $(cat "$E2E_TMP/report.txt")"
    local expected
    for expected in "client=$size" client_origin=111,130 "desktop_dpi=$dpi"; do
        grep -qx "$expected" "$E2E_TMP/report.txt" ||
            fail "$what: Windows does not say $expected: $(tr '\n' ' ' <"$E2E_TMP/report.txt")"
    done
    ID=$(window_named BOMO)
    [[ "$(client_place "$ID")" == "$size at (111, 130)" ]] ||
        fail "$what: the X server has the client area $(client_place "$ID")"
    note "$what: $size at (111, 130)"
}

# end_game: the game and its window gone.
end_game() {
    kill "$GAME_PID"
    wait_game
    window_gone "$ID"
}

# The score line as the game draws it at 96 dpi.
wine_run 30 "$WIN_PROGRAMS/bomo-text-reference.exe" "SCORE 0" >"$E2E_TMP/reference.pbm" \
    2>/dev/null || fail "no reference score line"
timeout -s KILL 10 "$CONVERT" "$E2E_TMP/reference.pbm" "png:$WINE_SHOTS/score-line-96-dpi.png"

dpi 192
opens_at 838x484 192 "at 192 dpi"
# The frame once the score line is drawn: 2 x 2 blocks, the line among them
# at its 96-dpi size.
wait_for_line "$WINE_SHOTS/record.txt" '^text 0 0 SCORE 0$' 10
sleep 0.2
timeout -s KILL 10 "$IMPORT" -window "$ID" "png:$WINE_SHOTS/at-192-dpi.png"
end_game
the_frame_at "$WINE_SHOTS/at-192-dpi.png" 0 0 2 "at 192 dpi"
timeout -s KILL 20 "$CONVERT" "$WINE_SHOTS/at-192-dpi.png" -sample '419x242!' -crop "$TEXT_BOX" \
    +repage "png:$WINE_SHOTS/score-line-192-dpi.png"
differ=$(differing_pixels "$WINE_SHOTS/score-line-192-dpi.png" "$WINE_SHOTS/score-line-96-dpi.png")
[[ "$differ" == 0 ]] || fail "at 192 dpi the score line differs from its 96-dpi self in $differ pixels"

opens_at 419x242 192 "--scale 1 at 192 dpi" --scale 1
end_game
opens_at 1257x726 192 "--scale 3 at 192 dpi" --scale 3
end_game
dpi 144
opens_at 419x242 144 "at 144 dpi"
end_game
dpi 96
opens_at 419x242 96 "at 96 dpi"

# Onto a monitor of 192 dpi, the window's top-left corner suggested at
# (100, 100), and back onto one of 96.
record=$WINE_SHOTS/record.txt
lines=$(wc -l <"$record")
wine_run 30 "$WIN_PROGRAMS/bomo-dpi-change.exe" 192 100 100 || fail "WM_DPICHANGED was not taken"
# The message has been handled when bomo-dpi-change ends: Windows has the
# window's size at once, the X server a little later.
wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$E2E_TMP/report.txt" || fail "no window"
grep -qx client=838x484 "$E2E_TMP/report.txt" ||
    fail "on the 192-dpi monitor Windows says $(grep client= "$E2E_TMP/report.txt")"
wait_size "$ID" 838x484 "on the 192-dpi monitor"
read -r _ _ x y < <(client_place "$ID" | tr -c '0-9\n' ' ')
((x >= 100 && x < 150 && y >= 100 && y < 160)) ||
    fail "on the 192-dpi monitor the client area is at ($x, $y), not where suggested"
sleep 0.3
timeout -s KILL 10 "$IMPORT" -window "$ID" "png:$WINE_SHOTS/moved-to-192-dpi.png"
the_frame_at "$WINE_SHOTS/moved-to-192-dpi.png" 0 0 2 "moved to 192 dpi"
wine_run 30 "$WIN_PROGRAMS/bomo-dpi-change.exe" 96 111 100 || fail "WM_DPICHANGED was not taken"
wait_size "$ID" 419x242 "back on a 96-dpi monitor"
sleep 0.3
ticks=$(tail -n +"$lines" "$record" | grep -c '^tick$' || true)
others=$(tail -n +"$lines" "$record" | grep -E '^(down|up|close)' | tr '\n' '|' || true)
end_game
[[ "$ticks" -ge 20 ]] || fail "while the window moved, $ticks ticks"
[[ -z "$others" ]] || fail "the move gave the rules events: $others"

# --scale stays on the other monitor.
opens_at 419x242 96 "--scale 1 at 96 dpi" --scale 1
wine_run 30 "$WIN_PROGRAMS/bomo-dpi-change.exe" 192 100 100 || fail "WM_DPICHANGED was not taken"
wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$E2E_TMP/report.txt" || fail "no window"
grep -qx client=419x242 "$E2E_TMP/report.txt" ||
    fail "with --scale 1 on the 192-dpi monitor Windows says $(grep client= "$E2E_TMP/report.txt")"
sleep 0.5
[[ "$(client_place "$ID")" == "419x242 at "* ]] ||
    fail "with --scale 1 on the 192-dpi monitor the client area is $(client_place "$ID")"
end_game

echo "scale choice: ok"
