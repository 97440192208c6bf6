#!/usr/bin/env bash
# The game's window under Wine, as Windows describes it (bomo-window-report:
# style, client area and its place) and as the X server sees it: the title,
# the client area of 419 x 242 at (111, 130), a fixed size, no minimise or
# maximise function, and the program's icon as the window's icon.
source "$(dirname "$0")/lib.sh"
pointer_away

start_wine_game
report=$WINE_SHOTS/report.txt
wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$report" || fail "no window: $(cat "$report")"
cat "$report" >&2
for expected in caption=yes window_menu=yes minimise_box=no maximise_box=no sizing_border=no \
    client=419x242 client_origin=111,130; do
    grep -qx "$expected" "$report" || fail "Windows does not say $expected"
done

id=$(window_named BOMO)
[[ "$(xwin "$id" "Absolute upper-left X"),$(xwin "$id" "Absolute upper-left Y")" == 111,130 ]] ||
    fail "the client area is at ($(xwin "$id" "Absolute upper-left X"), $(xwin "$id" "Absolute upper-left Y"))"
[[ "$(xwin "$id" Width)x$(xwin "$id" Height)" == 419x242 ]] ||
    fail "the client area is $(xwin "$id" Width) x $(xwin "$id" Height)"
timeout -s KILL 5 xprop -id "$id" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "BOMO"' ||
    fail "title: $(timeout -s KILL 5 xprop -id "$id" _NET_WM_NAME)"
hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 419 by 242' <<<"$hints" && grep -q 'maximum size: 419 by 242' <<<"$hints" ||
    fail "the size is not fixed: $hints"
# Motif hints: flags, functions, decorations. Of the functions (1 all,
# 2 resize, 4 move, 8 minimise, 16 maximise, 32 close) only move and close.
motif=$(timeout -s KILL 5 xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
IFS=', ' read -r flags functions decorations _ <<<"$motif"
[[ $((flags & 1)) == 1 && $((functions)) == $((4 | 32)) ]] ||
    fail "window functions $motif: expected move and close alone"
# Of the decorations (8 title, 16 menu, 32 minimise, 64 maximise), the title
# bar with the window menu, no minimise or maximise box.
[[ $((flags & 2)) == 2 && $((decorations & 24)) == 24 && $((decorations & 96)) == 0 ]] ||
    fail "window decorations $motif"

# The icon, pixel for pixel.
timeout -s KILL 5 xprop -id "$id" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$WINE_SHOTS/icon.txt"
timeout -s KILL 10 "$CONVERT" "$WIN_BUILD/assets/bomo.png" -depth 8 "rgba:$E2E_TMP/icon.rgba"
/usr/bin/python3 "$(dirname "$0")/check_icon.py" "$WINE_SHOTS/icon.txt" "$E2E_TMP/icon.rgba" ||
    fail "the window's icon is not the program's icon"

# The window in its frame, for the eye.
timeout -s KILL 10 "$IMPORT" -window root "png:$WINE_SHOTS/screen.png"

kill "$GAME_PID"
echo "window: ok"
