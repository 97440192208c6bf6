#!/usr/bin/env bash
# A knock-away plays on the screen in the same time at scale 3 as at scale 1
# (within 10 %): enlarging and sending the frames must not slow the long
# sequences, whose pace is 1 ms a move. The bot plays a game at each scale
# and times every knock-away that drops no dummy (each is the same 250
# slide passes) from the first frame of the slide to the first frame of the
# ticks that follow; the medians are compared.
source "$(dirname "$0")/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

# Room for the 1257 x 726 window at (111, 130) with its frame.
export E2E_SCREEN=1600x1200x24
start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1590 1190

bot_logs=()
for scale in 1 3; do
    log=$E2E_SHOTS/bot-$scale.log
    spawn 60 "$BOMO_BOT" --scale "$scale" --drops 2 --seconds 40 >"$log"
    bot=$LAST_PID
    start_game --scale "$scale"
    status=0
    wait "$bot" || status=$?
    kill "$GAME_PID" 2>/dev/null || true
    wait_game
    cat "$log" >&2
    [[ "$status" == 0 ]] || fail "scale $scale: the bot did not reach two drops (status $status)"
    bot_logs+=("$log")
    knock_times "$log" >"$E2E_TMP/times-$scale"
done

# How quickly the bot read the window at each scale (reading only what it
# samples, it sees the game as soon at 3 as at 1).
grep -h '^reads ' "${bot_logs[@]}" | sed 's/^/# bot /' >&2 || true
same_pace_at_scales "$E2E_TMP/times-1" "$E2E_TMP/times-3"
