#!/usr/bin/env bash
# A click on the close box while the defeat sequence runs, once during the
# shove and once during the fall. The close request waits for the handler:
# the sequence runs to its end (161 shove passes, 321 fall passes), the
# "GAME OVER" box still shows, and once it is dismissed the game ends with
# status 0, its trace ending with the message and the end.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/faults_lib.sh"

start_x openbox

# The moves of the defeat: the lines after the last tick of the trace.
# Prints "shove FALL" counts: moves of hito left of 32 at top 112 but not at
# left 0, and moves at left 0.
defeat_moves() {
    awk '
        $0 == "tick" { shove = 0; fall = 0; next }
        $1 == "move" && $2 == "hito" && $3 == 0 { fall++; next }
        $1 == "move" && $2 == "hito" && $4 == 112 && $3 != 32 { shove++ }
        END { print shove, fall }
    ' "$TRACE"
}

# attempt PHASE DELAY: one game left alone; the click comes DELAY seconds
# after the tick before contact has ended. Returns 1 when the click missed
# the handler (so that the case says nothing), after the game has ended.
attempt() {
    local phase=$1 delay=$2 id x y sent written
    run_traced_game
    id=$(window_named BOMO)
    read -r x y < <(close_box_point "$id")
    timeout -s KILL 5 xdotool mousemove --sync "$x" "$y"

    wait_in_trace '^tick$' $((IDLE_CONTACT_TICK - 1)) "the ticks before contact"
    sleep "$delay"
    # Press and release: a click command would wait 100 ms between them.
    timeout -s KILL 5 xdotool mousedown 1 mouseup 1
    sent=$(now_ns)

    # Wait for the box or for the end of the game, whichever comes.
    local i
    for i in $(seq 400); do
        if ! game_running ||
            timeout -s KILL 5 xwininfo -root -tree | grep -F '"GAME OVER": (' >/dev/null; then
            break
        fi
        sleep 0.05
    done
    if ! game_running; then
        expect_clean_end "closed before contact"
        timeout -s KILL 5 xdotool mousemove --sync 1000 700
        [[ "$(count_in_trace '^message ')" == 0 ]] ||
            fail "$phase: the game ended on its own while its box should have been waiting"
        note "$phase: the close came before contact and ended the game at once; again"
        return 1
    fi
    written=$(written_ns "$TRACE")
    local box
    box=$(window_named "GAME OVER")
    shot "$box" "$E2E_SHOTS/box-after-close-during-$phase.png"
    game_running || fail "$phase: the game ended before its box was dismissed"
    timeout -s KILL 5 xdotool key --window "$box" Return
    expect_clean_end "$phase: after the box"
    timeout -s KILL 5 xdotool mousemove --sync 1000 700

    [[ "$(tail -2 "$TRACE")" == $'message GAME OVER|SCORE 0\nend' ]] ||
        fail "$phase: the trace ends with: $(tail -3 "$TRACE")"
    [[ "$(count_in_trace '^tick$')" == "$IDLE_CONTACT_TICK" ]] ||
        fail "$phase: $(count_in_trace '^tick$') ticks, contact on tick $IDLE_CONTACT_TICK"
    [[ "$(defeat_moves)" == "161 321" ]] ||
        fail "$phase: shove and fall passes $(defeat_moves), expected 161 and 321"

    if ((sent >= written)); then
        note "$phase: the click came after the box had opened; again"
        return 1
    fi
    note "$phase: click sent $(((written - sent) / 1000000)) ms before the box opened" \
        "(the fall alone takes about 321 ms)"
    return 0
}

# The shove takes about 161 ms from its start, 0..16 ms after the last tick
# before it; the fall follows for about 321 ms.
for phase_delay in "shove 0.05" "fall 0.28"; do
    read -r phase delay <<<"$phase_delay"
    hit=no
    for try in 1 2 3; do
        if attempt "$phase" "$delay"; then
            hit=yes
            break
        fi
    done
    [[ "$hit" == yes ]] || fail "$phase: three clicks all missed the defeat sequence"
done

echo "close during the defeat: ok"
