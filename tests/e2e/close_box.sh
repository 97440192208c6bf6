#!/usr/bin/env bash
# Closing the window ends the game with status 0: by a click on the close box
# of the frame, and by the window manager's close key.
source "$(dirname "$0")/../desktop/lib.sh"

start_x openbox

# The close box sits at the right end of the title bar, which is as high as
# the frame's top edge.
start_game
id=$(window_named BOMO)
read -r _ right top _ < <(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS |
    sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
x=$((111 + 419 + right - top / 2))
y=$((130 - top / 2))
timeout -s KILL 5 "$IMPORT" -window root -crop "$((top * 4))x${top}+$((x - top * 3))+$((130 - top))" \
    +repage "png:$E2E_SHOTS/title-bar-end.png"
timeout -s KILL 5 xdotool mousemove --sync "$x" "$y" click 1
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "after the close box: exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "after the close box: $(cat "$E2E_TMP/game.err")"
timeout -s KILL 5 xdotool mousemove --sync 1000 700

start_game
id=$(window_named BOMO)
timeout -s KILL 10 xdotool windowactivate --sync "$id"
timeout -s KILL 5 xdotool key --clearmodifiers alt+F4
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "after Alt+F4: exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "after Alt+F4: $(cat "$E2E_TMP/game.err")"

echo "close box: ok"
