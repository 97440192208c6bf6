#!/usr/bin/env bash
# SIGTERM and SIGINT end the game promptly (within a second) with status 0:
# while it plays, while the "GAME OVER" box is open (the box goes with the
# game), and when the signal comes during the defeat sequence (the game then
# ends without opening the box). A game killed while its box is open takes
# the box with it.
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"

start_x

# box_process: the process that shows the box, a child of the game.
box_process() {
    pgrep -P "$1" | head -1
}

# ended_within_a_second WHAT: waits for the game's end, a second at most.
ended_within_a_second() {
    local i
    for i in $(seq 100); do
        game_running || break
        sleep 0.01
    done
    ! game_running || fail "$1: the game still runs a second after the signal"
    wait_game
}

# signal_while_playing SIGNAL
signal_while_playing() {
    run_recorded_game
    local id
    id=$(window_named BOMO)
    wait_in_record '^tick$' 20 "the first ticks"
    kill "-$1" "$(game_process)"
    ended_within_a_second "SIG$1 while playing"
    [[ "$GAME_STATUS" == 0 ]] || fail "SIG$1 while playing: exit status $GAME_STATUS"
    [[ ! -s "$E2E_TMP/game.err" ]] || fail "SIG$1 while playing: stderr: $(cat "$E2E_TMP/game.err")"
    [[ "$(count_in_record '^message ')" == 0 ]] || fail "SIG$1 while playing: the game got to its box"
    window_gone "$id"
    note "SIG$1 while playing: ended with 0 after $(count_in_record '^tick$') ticks"
}

# signal_while_box_open SIGNAL STATUS: the signal while the box waits; the
# game ends with STATUS, and its window, the box and the box's process go.
signal_while_box_open() {
    run_recorded_game
    local game box pid shower
    game=$(window_named BOMO)
    box=$(window_named "GAME OVER")
    pid=$(game_process)
    shower=$(box_process "$pid")
    [[ -n "$shower" ]] || fail "SIG$1 with the box open: no process shows the box"
    kill "-$1" "$pid"
    ended_within_a_second "SIG$1 with the box open"
    [[ "$GAME_STATUS" == "$2" ]] || fail "SIG$1 with the box open: exit status $GAME_STATUS"
    [[ ! -s "$E2E_TMP/game.err" ]] || fail "SIG$1 with the box open: stderr: $(cat "$E2E_TMP/game.err")"
    window_gone "$box"
    window_gone "$game"
    # The box's process has ended (it may wait, ended, for its new parent to
    # collect it).
    local state
    state=$(ps -o stat= -p "$shower" 2>/dev/null) || true
    [[ -z "$state" || "$state" == Z* ]] || fail "SIG$1 with the box open: the box's process lives on"
    note "SIG$1 with the box open: ended with $GAME_STATUS, the box gone"
}

signal_while_playing TERM
signal_while_playing INT
signal_while_box_open TERM 0
signal_while_box_open INT 0
signal_while_box_open KILL 137

# SIGTERM during the defeat sequence, aimed at the fall: the sequence runs to
# its end, and the game then ends without opening the box. The signal goes
# once the record shows a move of the fall (some 200 ms before the box). One
# that found the box open ends the game as well, but tests something else, so
# the case is tried again.
hit=no
for try in 1 2 3; do
    run_recorded_game
    follow_record
    pid=$(game_process)
    follow_until '^tick$' $((IDLE_CONTACT_TICK - 1)) "the ticks before contact"
    clock_now
    seen=$NOW_US
    follow_until "$FALL_MOVE" 1 "the fall"
    kill -TERM "$pid"
    clock_now
    sent=$NOW_US
    ended_within_a_second "SIGTERM during the defeat"
    [[ "$GAME_STATUS" == 0 ]] || fail "SIGTERM during the defeat: exit status $GAME_STATUS"
    [[ ! -s "$E2E_TMP/game.err" ]] || fail "SIGTERM during the defeat: stderr: $(cat "$E2E_TMP/game.err")"
    [[ "$(count_in_record '^message ')" == 1 ]] ||
        fail "SIGTERM during the defeat: the game ended before its message"
    after_tick=$(((sent - seen) / 1000))
    # The box open, the signal ends the game at once: no end in the record.
    if [[ "$(tail -1 "$RECORD")" == "message GAME OVER|SCORE 0" ]]; then
        note "SIGTERM during the defeat: it came after the box opened" \
            "($after_tick ms after the tick before contact was seen); again"
        continue
    fi
    [[ "$(tail -2 "$RECORD")" == $'message GAME OVER|SCORE 0\nend' ]] ||
        fail "SIGTERM during the defeat: the record ends with $(tail -3 "$RECORD")"
    [[ "$(count_in_record '^move hito ')" == $((IDLE_CONTACT_TICK + 161 + 321)) ]] ||
        fail "SIGTERM during the defeat: the sequence did not run to its end"
    hit=yes
    note "SIGTERM during the defeat: sent $after_tick ms after the tick before contact was" \
        "seen, with $FOUND of the fall's 321 moves in the record"
    break
done
[[ "$hit" == yes ]] || fail "three signals all missed the defeat sequence"
note "SIGTERM during the defeat: the sequence ended, then the game, without its box"

echo "signals: ok"
