#!/usr/bin/env bash
# Ending the game under Wine between handlers, with status 0:
# - the close box clicked while a knock-away runs: the knock-away runs to
#   its end (all 250 slide passes, the drop and the walk back are in the
#   trace), no tick follows it, and the game exits 0;
# - Alt+F4 while the game plays (left to the window's default handling, as
#   on Windows): the game exits 0 at once.
source "$(dirname "$0")/lib.sh"
pointer_away

trace=$WINE_SHOTS/trace.txt
bot_log=$WINE_SHOTS/bot.log
# A knock-away drops the dummy when it is struck right of 334.
spawn 90 "$BOMO_BOT" --stop-at-knock-from 336 --seconds 60 >"$bot_log"
bot=$LAST_PID
start_traced_wine_game "$trace"
id=$(window_named BOMO)
wait_for_line "$bot_log" '^knock running' 60
click_close_box "$id"
pointer_away
note "clicked the close box"
status=0
wait "$bot" || status=$?
cat "$bot_log" >&2
[[ "$status" == 0 ]] || fail "the bot ended with status $status"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"

strike=$( (grep -nE '^down (88|90) ' "$trace" || true) | tail -1 | cut -d: -f1)
[[ -n "$strike" ]] || fail "the trace has no strike"
tail -n +"$((strike + 1))" "$trace" >"$E2E_TMP/knock.txt"
slide=$(grep -cE '^move kao [^ ]+ 112$' "$E2E_TMP/knock.txt" || true)
[[ "$slide" == 250 ]] || fail "the knock-away made $slide slide passes, not 250"
grep -q '^move bomo 384 175.9999999999975$' "$E2E_TMP/knock.txt" || fail "the dummy did not drop"
grep -q '^move hito ' "$E2E_TMP/knock.txt" || fail "the player did not walk back"
after=$(event_lines "$E2E_TMP/knock.txt" | tr '\n' '|')
[[ "$after" == "" || "$after" =~ ^(up [0-9]+ [0-9]+\|)+$ ]] ||
    fail "events after the knock-away: $after"
replays_the_same "$trace"

# Alt+F4, once the first game's window has gone (else the second game's
# could be mistaken for it) and the second game's has the keyboard focus.
window_gone "$id"
trace=$WINE_SHOTS/alt-f4-trace.txt
start_traced_wine_game "$trace"
id=$(window_named BOMO)
focus_on "$id"
wait_for_line "$trace" '^tick$' 10
timeout -s KILL 5 xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null &&
    fail "Alt+F4: the game still runs 10 s later; its keys: $(grep -E '^(down|up) ' "$trace" | tr '\n' '|')"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "Alt+F4: exit status $GAME_STATUS"
window_gone "$id"
grep -q '^down 18 4$' "$trace" || fail "Alt+F4: the game did not see Alt"
! grep -q '^end$' "$trace" || fail "Alt+F4: the rules ended the game"

echo "close: ok, $slide slide passes after the close box"
