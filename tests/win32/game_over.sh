#!/usr/bin/env bash
# Left alone under Wine: the player is shoved off the floor and the
# "GAME OVER" box, owned by the game's window, shows "SCORE 0" (read by
# comparing it with bomo-message-box.exe's box of the same text). While it
# waits no tick and no key reaches the rules, and the game's window, covered
# and uncovered, shows its last frame again. Return dismisses the box and
# the game exits with status 0.
source "$(dirname "$0")/../desktop/launcher.sh"
pointer_away

reference_box "SCORE 0" "$WINE_SHOTS/reference-box.png"
reference_box "SCORE 1" "$WINE_SHOTS/other-score-box.png"
[[ "$(differing_pixels "$WINE_SHOTS/reference-box.png" "$WINE_SHOTS/other-score-box.png")" != 0 ]] ||
    fail "boxes reading \"SCORE 0\" and \"SCORE 1\" look the same"

record=$WINE_SHOTS/record.txt
start_recorded_wine_game "$record"
game=$(window_named BOMO)
box=$(window_named "GAME OVER")
timeout -s KILL 5 xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$game\$" ||
    fail "the box does not belong to the game's window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
shot "$box" "$WINE_SHOTS/game-over-box.png"
[[ "$(size_of "$WINE_SHOTS/game-over-box.png")" == "$(size_of "$WINE_SHOTS/reference-box.png")" ]] ||
    fail "a box of $(size_of "$WINE_SHOTS/game-over-box.png"), the reference is $(size_of "$WINE_SHOTS/reference-box.png")"
differ=$(differing_pixels "$WINE_SHOTS/game-over-box.png" "$WINE_SHOTS/reference-box.png")
[[ "$differ" == 0 ]] || fail "the box differs from a box reading \"SCORE 0\" in $differ pixels"

# The last frame behind the box: the player fallen at the left end.
shot "$game" "$WINE_SHOTS/behind-the-box.png"
timeout -s KILL 10 "$IMPORT" -window root "$WINE_SHOTS/screen-with-box.png"

# While the box waits: nothing after the message in the record, not even
# for keys pressed at the game's window.
timeout -s KILL 5 xdotool key --window "$game" Left || true
sleep 0.5
[[ "$(tail -1 "$record")" == "message GAME OVER|SCORE 0" ]] ||
    fail "while the box waits, the record goes on: $(tail -3 "$record" | tr '\n' '|')"

# Another window covers the game's and goes: the game's window shows its
# frame again.
spawn 30 xmessage -geometry 600x300+50+100 "covering the game"
cover=$(window_named xmessage)
timeout -s KILL 10 "$IMPORT" -window "$game" "png:$WINE_SHOTS/covered.png"
[[ "$(differing_pixels "$WINE_SHOTS/covered.png" "$WINE_SHOTS/behind-the-box.png")" != 0 ]] ||
    fail "the other window did not cover the game's"
kill "$LAST_PID"
window_gone "$cover"
shot "$game" "$WINE_SHOTS/uncovered.png"
differ=$(differing_pixels "$WINE_SHOTS/uncovered.png" "$WINE_SHOTS/behind-the-box.png")
[[ "$differ" == 0 ]] || fail "uncovered, the game's window differs from its last frame in $differ pixels"

kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the box was dismissed"
dismiss_box "$box"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"
[[ "$(tail -2 "$record" | tr '\n' '|')" == "message GAME OVER|SCORE 0|end|" ]] ||
    fail "the record does not end with the box and the end: $(tail -3 "$record" | tr '\n' '|')"

echo "game over box: ok"
