#!/usr/bin/env bash
# A game played under Wine with real key events by the player bot, which
# sees only the window's pixels: it walks up to the dummy, strikes until a
# strike lands and knocks it off the floor's right end, and then lets the
# next dummy shove it off the left end. The knock-away is seen on the screen
# while it runs; the score line reads "SCORE 1" as the game's own text code
# draws it; the box reads "SCORE 1"; Return ends the game with status 0. The
# game's trace, its events fed to the Linux bomo-replay, gives the same calls.
source "$(dirname "$0")/lib.sh"
pointer_away

trace=$WINE_SHOTS/trace.txt
bot_log=$WINE_SHOTS/bot.log
spawn 90 "$BOMO_BOT" --drops 1 --shots "$WINE_SHOTS" --seconds 60 >"$bot_log"
bot=$LAST_PID
start_traced_wine_game "$trace"
status=0
wait "$bot" || status=$?
cat "$bot_log" >&2
[[ "$status" == 0 ]] || fail "the bot did not reach a drop (status $status)"
# The bot tells a landed strike by the slide on screen (the nose at 112) and
# a drop by the dummy at the floor's right end: frames shown while the
# knock-away ran.
grep -qE '^landed .* nose=112\)( ms=[0-9.]+)?$' "$bot_log" || fail "the bot never saw a slide on the screen"
grep -q '^drop 1 ' "$bot_log" || fail "the bot never saw the drop on the screen"

box=$(window_named "GAME OVER")
shot "$box" "$WINE_SHOTS/game-over-box.png"
timeout -s KILL 10 "$IMPORT" -window root "png:$WINE_SHOTS/screen-with-box.png"
dismiss_box "$box"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"

# What the game must have done: walked, struck, landed a strike (the slide
# moves the nose at top 112), dropped the dummy, and ended with the box.
for pattern in '^down 39 ' '^up 39 ' '^down (88|90) ' '^move kao [^ ]* 112$' \
    '^move bomo 384 175.9999999999975$' '^message GAME OVER\|SCORE 1$' '^end$'; do
    grep -qE "$pattern" "$trace" || fail "the trace has no line matching '$pattern'"
done
[[ "$(grep '^text 0 0 ' "$trace" | uniq | sed 's/^text 0 0 //' | tr '\n' '|')" == \
    "SCORE 0|SCORE 1|" ]] || fail "the score lines of the trace"
[[ "$(grep -c $'\r' "$trace")" == 0 ]] || fail "the trace's lines end in CR LF"
replays_the_same "$trace"

# The score line after the drop, as the game's text code draws it.
[[ -f "$WINE_SHOTS/score-1.png" ]] || fail "the bot kept no picture of SCORE 1"
crop "$WINE_SHOTS/score-1.png" "$TEXT_BOX" "$WINE_SHOTS/score-line-1.png"
wine_run 30 "$WIN_PROGRAMS/bomo-text-reference.exe" "SCORE 1" >"$E2E_TMP/reference.pbm" \
    2>"$E2E_TMP/reference.err" ||
    fail "no reference score line"
timeout -s KILL 10 "$CONVERT" "$E2E_TMP/reference.pbm" "png:$E2E_TMP/reference.png"
differ=$(differing_pixels "$WINE_SHOTS/score-line-1.png" "$E2E_TMP/reference.png")
[[ "$differ" == 0 ]] || fail "the score line after the drop differs from \"SCORE 1\" in $differ pixels"

# The box, against one made with the same text.
spawn 30 wine "$WIN_PROGRAMS/bomo-message-box.exe" "SCORE 1" "GAME OVER"
reference=$LAST_PID
box=$(window_named "GAME OVER")
shot "$box" "$WINE_SHOTS/reference-box.png"
dismiss_box "$box"
status=0
wait "$reference" || status=$?
[[ "$status" == 0 ]] || fail "the reference box ended with status $status"
differ=$(differing_pixels "$WINE_SHOTS/game-over-box.png" "$WINE_SHOTS/reference-box.png")
[[ "$differ" == 0 ]] || fail "the box differs from a box reading \"SCORE 1\" in $differ pixels"

echo "played game: ok, $(event_lines "$trace" | wc -l) events replayed alike"
