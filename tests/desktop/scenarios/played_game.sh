#!/usr/bin/env bash
# A game played with real key events by the player bot, which sees only the
# window's pixels: it walks up to the dummy, strikes until a strike lands
# and knocks it off the floor's right end, and then lets the next dummy
# shove it off the left end. The knock-away is seen on the screen while it
# runs; the score line reads "SCORE 1" as the game's own text code draws
# it; the box reads "SCORE 1"; Return ends the game with status 0. The
# game's record, its events (ticks, key-downs, key-ups) fed to bomo-replay,
# gives exactly the service calls that the record records, from the first
# tick to the end of the program.
source "$(dirname "$0")/../launcher.sh"

desktop_ready
# Keep the pointer off the boxes: a button under it is drawn highlighted.
pointer_away

record=$E2E_SHOTS/record.txt
bot_log=$E2E_SHOTS/bot.log
rm -f "$E2E_SHOTS"/*.png
spawn "$BOT_LIMIT" "$BOMO_BOT" --drops 1 --shots "$E2E_SHOTS" --seconds "$BOT_SECONDS" >"$bot_log"
bot=$LAST_PID
launch_recorded_game "$record"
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
shot "$box" "$E2E_SHOTS/game-over-box.png"
timeout -s KILL 10 "$IMPORT" -window root "png:$E2E_SHOTS/screen-with-box.png"
dismiss_box "$box"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"

expect_a_played_game "$record"
[[ "$(grep '^text 0 0 ' "$record" | uniq | sed 's/^text 0 0 //' | tr '\n' '|')" == \
    "SCORE 0|SCORE 1|" ]] || fail "the score lines of the record"
[[ "$(grep -c $'\r' "$record")" == 0 ]] || fail "the record's lines end in CR LF"
replays_the_same "$record"

# The score line after the drop, as the game's text code draws it.
[[ -f "$E2E_SHOTS/score-1.png" ]] || fail "the bot kept no picture of SCORE 1"
crop "$E2E_SHOTS/score-1.png" "$TEXT_BOX" "$E2E_SHOTS/score-line-1.png"
reference_score_line "SCORE 1" "$E2E_TMP/reference-line-1.png"
differ=$(differing_pixels "$E2E_SHOTS/score-line-1.png" "$E2E_TMP/reference-line-1.png")
[[ "$differ" == 0 ]] || fail "the score line after the drop differs from \"SCORE 1\" in $differ pixels"

# The box, against one made with the same text.
reference_box "SCORE 1" "$E2E_SHOTS/reference-box.png"
differ=$(differing_pixels "$E2E_SHOTS/game-over-box.png" "$E2E_SHOTS/reference-box.png")
[[ "$differ" == 0 ]] || fail "the box differs from a box reading \"SCORE 1\" in $differ pixels"

echo "played game: ok, $(event_lines "$record" | wc -l) events, $(call_lines "$record" | wc -l) calls replayed alike"
