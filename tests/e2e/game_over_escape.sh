#!/usr/bin/env bash
# Escape dismisses the "GAME OVER" box as Return does, and the game then ends
# with status 0. The key is a real one, typed through the X server's test
# extension into the box once the window manager has given it the focus.
source "$(dirname "$0")/../desktop/lib.sh"

start_x openbox
start_game
box=$(window_named "GAME OVER")
timeout -s KILL 10 xdotool windowactivate --sync "$box"
focused=$(timeout -s KILL 5 xdotool getwindowfocus)
[[ "$focused" == "$((box))" ]] || fail "the box ($((box))) does not have the focus: $focused has it"
# The box waits for its answer: the game is still there.
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the box was dismissed"
timeout -s KILL 5 xdotool key Escape
window_gone "$box"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"

echo "game over box, Escape: ok"
