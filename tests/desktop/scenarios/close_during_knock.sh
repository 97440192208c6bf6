#!/usr/bin/env bash
# The close box clicked while a knock-away runs: the bot strikes a dummy far
# enough right for it to drop, and the close box is clicked as soon as the
# slide shows. The knock-away runs to its end on screen (all 250 slide
# passes, the drop and the walk back are in the record, and the last picture
# shows where its last moves put the figures), no tick follows it, the
# record replays to the same calls, and the game exits 0.
source "$(dirname "$0")/../launcher.sh"

desktop_ready
pointer_away

record=$E2E_SHOTS/record.txt
bot_log=$E2E_SHOTS/bot.log
rm -f "$E2E_SHOTS"/*.png
# A knock-away drops the dummy when it is struck right of 334.
spawn "$BOT_LIMIT" "$BOMO_BOT" --stop-at-knock-from 336 --shots "$E2E_SHOTS" \
    --watch "$E2E_SHOTS/last.png" --seconds "$BOT_SECONDS" >"$bot_log"
bot=$LAST_PID
launch_recorded_game "$record"
id=$(window_named BOMO)
wait_for_line "$bot_log" '^knock running' "$BOT_SECONDS"
click_close_box "$id"
pointer_away
note "clicked the close box"

status=0
wait "$bot" || status=$?
cat "$bot_log" >&2
[[ "$status" == 0 ]] || fail "the bot ended with status $status"
wait_game
expect_quiet_exit
window_gone "$id"

expect_knock_away_to_its_end "$record" "$E2E_TMP/knock.txt"
replays_the_same "$record"

# The last picture on screen is the end of the knock-away: the player back at
# the floor's left end, the new dummy sliding, its nose at the slide's
# height, close to where the last slide pass put it. The window goes within
# milliseconds of its last frame, so the last picture the bot could read may
# be one of the few frames before it (each 8 passes, 1.6 pixels, apart).
last=$(grep '^last picture: ' "$bot_log")
last_slide=$(grep -E '^move bomo [^ ]+ 112$' "$E2E_TMP/knock.txt" | tail -1 | cut -d' ' -f3)
expected=$(printf '%.0f' "$last_slide")
[[ "$(seen player "$last")" == 32 ]] || fail "last picture: $last"
[[ "$(seen nose "$last")" == 112 ]] || fail "last picture: $last"
dummy=$(seen dummy "$last")
[[ "$dummy" =~ ^[0-9]+$ && $((dummy - expected)) -ge -6 && $((dummy - expected)) -le 0 ]] ||
    fail "last picture: dummy at $dummy, the last slide pass at $last_slide"

echo "close during knock: ok; $last"
