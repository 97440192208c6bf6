#!/usr/bin/env bash
# A knock-away plays on the screen in the same time at scale 3 as at scale 1
# (within 10 %): enlarging and sending the frames must not slow the long
# sequences, whose pace is 1 ms a move. The bot plays games at each scale
# and times every knock-away that drops no dummy (each is the same 250
# slide passes) from the first frame of the slide to the first frame of the
# ticks that follow; the medians are compared.
source "$(dirname "$0")/../launcher.sh"

# Room for the 1257 x 726 window at (111, 130) with its frame.
desktop_ready 1600x1200
pointer_away

bot_logs=()
# Two rounds, the scales taking turns, so that both see the machine alike.
for round in 1 2; do
    for scale in 1 3; do
        log=$E2E_SHOTS/bot-$scale-$round.log
        spawn "$BOT_LIMIT" "$BOMO_BOT" --scale "$scale" --drops 1 --seconds "$BOT_SECONDS" >"$log"
        bot=$LAST_PID
        launch_game --scale "$scale"
        status=0
        wait "$bot" || status=$?
        kill "$GAME_PID" 2>/dev/null || true
        wait_game
        cat "$log" >&2
        [[ "$status" == 0 ]] || fail "scale $scale: the bot did not reach a drop (status $status)"
        bot_logs+=("$log")
        knock_times "$log" >>"$E2E_TMP/times-$scale"
    done
done

# How quickly the bot read the window at each scale (reading only what it
# samples, it sees the game as soon at 3 as at 1).
grep -h '^reads ' "${bot_logs[@]}" | sed 's/^/# bot /' >&2 || true
same_pace_at_scales "$E2E_TMP/times-1" "$E2E_TMP/times-3"
