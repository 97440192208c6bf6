#!/usr/bin/env bash
# A whole game played by the bot through the window: it walks up to the
# dummies, kicks and punches them off the floor's right end twice, then lets
# the last dummy shove it into the gap. The record shows the drops, the score
# line on screen reads "SCORE 0", "SCORE 1", "SCORE 2" in turn, the
# "GAME OVER" box reads the score of the record, Return dismisses it and the
# game exits 0.
source "$(dirname "$0")/../desktop/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"
: "${SCORE_LINE_REFERENCE:?SCORE_LINE_REFERENCE must name the score line program}"
: "${MESSAGE_BOX_REFERENCE:?MESSAGE_BOX_REFERENCE must name the reference box program}"

start_x openbox
# Keep the pointer off the boxes: a button under it is drawn highlighted.
timeout -s KILL 5 xdotool mousemove --sync 1020 760

record=$E2E_SHOTS/record.txt
bot_log=$E2E_SHOTS/bot.log
rm -f "$E2E_SHOTS"/*.png
spawn 60 "$BOMO_BOT" --drops 2 --shots "$E2E_SHOTS" --seconds 45 >"$bot_log"
bot=$LAST_PID
start_recorded_game "$record"
status=0
wait "$bot" || status=$?
cat "$bot_log" >&2
[[ "$status" == 0 ]] || fail "the bot did not reach two drops (status $status)"

# Left alone, the player is shoved off and the box shows the score.
box=$(window_named "GAME OVER")
shot "$box" "$E2E_SHOTS/game-over-box.png"
timeout -s KILL 10 "$IMPORT" -window "$(window_named BOMO)" "png:$E2E_SHOTS/behind-the-box.png"
timeout -s KILL 10 "$IMPORT" -window root "png:$E2E_SHOTS/screen-with-box.png"
timeout -s KILL 5 xdotool key --window "$box" Return
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"

# The record: each drop ends with the dummy's last pass at 384,
# 175.9999999999975; the score line counts up one by one; the box says the
# same score.
drops=$(grep -c '^move bomo 384 175.9999999999975$' "$record" || true)
[[ "$drops" -ge 2 ]] || fail "the record shows $drops drops"
bot_drops=$(sed -n 's/^drops \([0-9]*\) .*/\1/p' "$bot_log")
[[ "$bot_drops" == "$drops" ]] || fail "the bot saw $bot_drops drops, the record has $drops"
scores=$(grep '^text 0 0 ' "$record" | uniq | sed 's/^text 0 0 //' | tr '\n' '|')
[[ "$scores" == "SCORE 0|SCORE 1|SCORE 2|" ]] || fail "the score lines of the record: $scores"
message=$(grep '^message ' "$record")
[[ "$message" == "message GAME OVER|SCORE $drops" ]] || fail "the record's box: $message"
[[ "$(tail -1 "$record")" == end ]] || fail "the record does not end with the end of the program"

# The score line on screen, against the same lines drawn by the game's own
# text code.
for score in 0 1 2; do
    "$SCORE_LINE_REFERENCE" "SCORE $score" "$E2E_TMP/reference-$score.png"
    crop "$E2E_TMP/reference-$score.png" "$TEXT_BOX" "$E2E_TMP/reference-text-$score.png"
    [[ -f "$E2E_SHOTS/score-$score.png" ]] || fail "the bot kept no picture of SCORE $score"
    crop "$E2E_SHOTS/score-$score.png" "$TEXT_BOX" "$E2E_SHOTS/score-line-$score.png"
    differ=$(differing_pixels "$E2E_SHOTS/score-line-$score.png" "$E2E_TMP/reference-text-$score.png")
    [[ "$differ" == 0 ]] || fail "the score line after $score drops differs from \"SCORE $score\" in $differ pixels"
done
for pair in "0 1" "1 2" "0 2"; do
    read -r a b <<<"$pair"
    [[ "$(differing_pixels "$E2E_TMP/reference-text-$a.png" "$E2E_TMP/reference-text-$b.png")" != 0 ]] ||
        fail "the lines \"SCORE $a\" and \"SCORE $b\" look the same"
done

# The box, against a box made with the record's text on the same display.
spawn 30 "$MESSAGE_BOX_REFERENCE" "SCORE $drops" "GAME OVER"
reference=$LAST_PID
box=$(window_named "GAME OVER")
shot "$box" "$E2E_TMP/reference-box.png"
timeout -s KILL 5 xdotool key --window "$box" Return
wait "$reference" || fail "the reference box ended with status $?"
[[ "$(size_of "$E2E_SHOTS/game-over-box.png")" == "$(size_of "$E2E_TMP/reference-box.png")" ]] ||
    fail "box of $(size_of "$E2E_SHOTS/game-over-box.png"), reference $(size_of "$E2E_TMP/reference-box.png")"
differ=$(differing_pixels "$E2E_SHOTS/game-over-box.png" "$E2E_TMP/reference-box.png")
[[ "$differ" == 0 ]] || fail "the box differs from a box reading \"SCORE $drops\" in $differ pixels"

echo "bot game: ok, score $drops; $(grep '^drops ' "$bot_log")"
