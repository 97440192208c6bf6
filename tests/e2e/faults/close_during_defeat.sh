#!/usr/bin/env bash
# A click on the close box while the defeat sequence runs, once during the
# shove and once during the fall. The close request waits for the handler:
# the sequence runs to its end (161 shove passes, 321 fall passes), the
# "GAME OVER" box still shows, and once it is dismissed the game ends with
# status 0, its record ending with the message and the end.
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"

start_x openbox
start_clicker

# The moves of the defeat: the lines after the last tick of the record.
# Prints "shove FALL" counts: moves of hito left of 32 at top 112 but not at
# left 0, and moves at left 0.
defeat_moves() {
    awk '
        $0 == "tick" { shove = 0; fall = 0; next }
        $1 == "move" && $2 == "hito" && $3 == 0 { fall++; next }
        $1 == "move" && $2 == "hito" && $4 == 112 && $3 != 32 { shove++ }
        END { print shove, fall }
    ' "$RECORD"
}

# attempt PHASE: one game left alone; the click is aimed at the shove or at
# the fall by following the record. Returns 1 when the click missed the phase
# (so that the case says nothing), after the game has ended.
#  - shove: the click goes 50 ms after the record shows the tick before
#    contact: the next tick, due 15.625 ms after it, begins the shove, which
#    runs 161 ms. The click was in the shove if the game did not end at once
#    (it came after the defeat had begun) and the record had not grown when it
#    had gone out, the defeat's first block being all shove.
#  - fall: the click goes once the record shows a move of the fall; it was in
#    the fall if the box opened after it had gone out.
attempt() {
    local phase=$1 id x y seen in_time=yes start sent grown=no written
    run_recorded_game
    follow_record
    id=$(window_named BOMO)
    read -r x y < <(close_box_point "$id")
    timeout -s KILL 5 xdotool mousemove --sync "$x" "$y"

    follow_until '^tick$' $((IDLE_CONTACT_TICK - 1)) "the ticks before contact"
    clock_now
    seen=$NOW_US
    # Seen only once the defeat had begun to be written: the aim is lost.
    ((FOUND == IDLE_CONTACT_TICK - 1)) || in_time=no
    if [[ "$phase" == shove ]]; then
        nap_until $((seen + 50000))
    else
        follow_until "$FALL_MOVE" 1 "the fall"
    fi
    clock_now
    start=$NOW_US
    # Press and release: a click command would wait 100 ms between them.
    clicker mousedown 1 mouseup 1
    clock_now
    sent=$NOW_US
    if read_record; then
        grown=yes
    fi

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
        [[ "$(count_in_record '^message ')" == 0 ]] ||
            fail "$phase: the game ended on its own while its box should have been waiting"
        # The game writes out its record as it ends: the tick of contact in it
        # means the close cut the defeat short.
        if [[ "$phase" == fall || "$(count_in_record '^tick$')" -ge "$IDLE_CONTACT_TICK" ]]; then
            fail "$phase: the close ended the game during the defeat, after" \
                "$(count_in_record "$FALL_MOVE") moves of the fall"
        fi
        note "$phase: the close came before contact and ended the game at once; again"
        return 1
    fi
    written=$(written_ns "$RECORD")
    local box
    box=$(window_named "GAME OVER")
    shot "$box" "$E2E_SHOTS/box-after-close-during-$phase.png"
    game_running || fail "$phase: the game ended before its box was dismissed"
    timeout -s KILL 5 xdotool key --window "$box" Return
    expect_clean_end "$phase: after the box"
    timeout -s KILL 5 xdotool mousemove --sync 1000 700

    [[ "$(tail -2 "$RECORD")" == $'message GAME OVER|SCORE 0\nend' ]] ||
        fail "$phase: the record ends with: $(tail -3 "$RECORD")"
    [[ "$(count_in_record '^tick$')" == "$IDLE_CONTACT_TICK" ]] ||
        fail "$phase: $(count_in_record '^tick$') ticks, contact on tick $IDLE_CONTACT_TICK"
    [[ "$(defeat_moves)" == "161 321" ]] ||
        fail "$phase: shove and fall passes $(defeat_moves), expected 161 and 321"

    local timing
    timing="the click started $(((start - seen) / 1000)) ms and had gone out"
    timing+=" $(((sent - seen) / 1000)) ms after the tick before contact was seen"
    if ((sent * 1000 >= written)); then
        note "$phase: $timing, after the box had opened; again"
        return 1
    fi
    if [[ "$phase" == shove ]]; then
        if [[ "$in_time" == no || "$grown" == yes ]]; then
            note "shove: $timing, after the record had shown the defeat; again"
            return 1
        fi
        local first_block
        first_block=$(defeat_first_block)
        [[ "$first_block" == *" 0" ]] ||
            fail "shove: the record's first block of the defeat (shove and fall moves:" \
                "$first_block) reaches into the fall, so it cannot tell the shove's end"
        timing+=", before the record's first block of the defeat (${first_block% *} shove moves)"
    fi
    note "$phase: $timing, $(((written - sent * 1000) / 1000000)) ms before the box opened"
    return 0
}

for phase in shove fall; do
    hit=no
    for try in 1 2 3; do
        if attempt "$phase"; then
            hit=yes
            break
        fi
    done
    [[ "$hit" == yes ]] || fail "$phase: three clicks all missed the defeat sequence"
done

echo "close during the defeat: ok"
