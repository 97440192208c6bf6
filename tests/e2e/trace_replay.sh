#!/usr/bin/env bash
# A game played by the bot through the window, written down with BOMO_TRACE
# and replayed: the trace's events (ticks, key-downs, key-ups) fed to
# bomo-replay make exactly the service calls that the trace records, from the
# first tick to the end of the program.
source "$(dirname "$0")/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"
: "${BOMO_REPLAY:?BOMO_REPLAY must name bomo-replay}"

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

trace=$E2E_SHOTS/trace.txt
spawn 60 "$BOMO_BOT" --drops 1 --seconds 40 >"$E2E_SHOTS/bot.log"
bot=$LAST_PID
start_traced_game "$trace"
status=0
wait "$bot" || status=$?
cat "$E2E_SHOTS/bot.log" >&2
[[ "$status" == 0 ]] || fail "the bot did not reach a drop (status $status)"
box=$(window_named "GAME OVER")
timeout -s KILL 5 xdotool key --window "$box" Return
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"

# The game must have had something to replay: walking, strikes
# that landed and one that dropped a dummy, the shove and the box.
for pattern in '^down 39 ' '^up 39 ' '^down (88|90) ' '^move kao [^ ]* 112$' \
    '^move bomo 384 175.9999999999975$' '^message GAME OVER\|SCORE 1$' '^end$'; do
    grep -qE "$pattern" "$trace" || fail "the trace has no line matching '$pattern'"
done

grep -E '^(tick|down|up)( |$)' "$trace" >"$E2E_TMP/events.txt"
grep -vE '^(tick|down|up)( |$)' "$trace" >"$E2E_TMP/calls.txt"
timeout -s KILL 60 "$BOMO_REPLAY" --calls <"$E2E_TMP/events.txt" >"$E2E_TMP/replayed.txt" ||
    fail "bomo-replay failed"
if ! cmp -s "$E2E_TMP/calls.txt" "$E2E_TMP/replayed.txt"; then
    show_difference "$E2E_TMP/calls.txt" "$E2E_TMP/replayed.txt"
    fail "the replayed calls differ from the trace's"
fi

echo "trace replay: ok, $(wc -l <"$E2E_TMP/events.txt") events, $(wc -l <"$E2E_TMP/calls.txt") calls"
