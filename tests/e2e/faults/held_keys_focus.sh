#!/usr/bin/env bash
# Several keys held at once (the right arrow, Z, shift) while another window
# takes the focus: each held key gets exactly one key-up, none stays down,
# and none comes up twice. Once the keys have been let go elsewhere and the
# focus is back, a new press works as before: Z punches again (its latch was
# freed by the key-up) and the right arrow walks. And keys still held when
# the focus comes back, then let go in the game, leave no key down either.
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/faults_lib.sh"

readonly RIGHT=39 Z=90 SHIFT=16

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760
# The other window; it shows the key events it gets.
spawn 120 xev -geometry 200x100+650+450 >"$E2E_TMP/xev.out"
other=$(window_named "Event Tester")

# ups CODE / downs CODE: the key-ups / key-downs of a key in the trace.
ups() { count_in_trace "^up $1 "; }
downs() { count_in_trace "^down $1 "; }

# expect_ups WHAT N: each of the three keys has N key-ups.
expect_ups() {
    local code
    for code in $RIGHT $Z $SHIFT; do
        [[ "$(ups $code)" == "$2" ]] ||
            fail "$1: key $code has $(ups $code) key-ups, expected $2: $(grep -E '^(down|up) ' "$TRACE" | tr '\n' '|')"
    done
}

# hold_three: presses the right arrow, Z and shift, in that order, and waits
# until the game has had the three key-downs.
hold_three() {
    local before_shift
    before_shift=$(downs $SHIFT)
    timeout -s KILL 5 xdotool keydown Right keydown z keydown shift
    wait_in_trace "^down $SHIFT " $((before_shift + 1)) "shift's key-down"
}

# focus_to ID
focus_to() {
    timeout -s KILL 10 xdotool windowactivate --sync "$1"
}

# The last place of the player in the trace.
player_x() {
    awk '$1 == "move" && $2 == "hito" {x = $3} END {print x + 0}' "$TRACE"
}

# end_game: SIGTERM ends the game with status 0; the trace is then checked
# for keys left down.
end_game() {
    kill -TERM "$(game_process)"
    expect_clean_end "$1"
    local problems
    problems=$(unbalanced_keys "$TRACE")
    [[ -z "$problems" ]] || fail "$1: $problems"
}

# 1. The keys are let go while the other window has the focus.
run_traced_game
game=$(window_named BOMO)
focus_to "$game"
wait_in_trace '^tick$' 2 "the first ticks"
hold_three
[[ "$(downs $RIGHT)" -ge 1 && "$(downs $Z)" -ge 1 ]] || fail "the held keys did not reach the game"
grep -q '^picture hito naguru$' "$TRACE" || fail "Z did not punch"

focus_to "$other"
wait_in_trace "^up $SHIFT " 1 "the key-ups when the focus went"
sleep 0.3
expect_ups "the focus gone" 1
walked_to=$(player_x)

timeout -s KILL 5 xdotool keyup shift keyup z keyup Right
sleep 0.3
expect_ups "the keys let go elsewhere" 1
grep -q 'KeyRelease event' "$E2E_TMP/xev.out" ||
    fail "the other window did not get the key-ups: the focus did not move"

right_downs=$(downs $RIGHT)
focus_to "$game"
sleep 0.3
expect_ups "the focus back" 1
[[ "$(downs $RIGHT)" == "$right_downs" ]] || fail "the right arrow went down again without a press"
[[ "$(player_x)" == "$walked_to" ]] || fail "the player walked on from $walked_to to $(player_x)"

# A new press of Z punches again: its latch is free.
punches=$(count_in_trace '^picture hito naguru$')
timeout -s KILL 5 xdotool key z
wait_in_trace "^up $Z " 2 "the new Z's key-up"
[[ "$(count_in_trace '^picture hito naguru$')" == $((punches + 1)) ]] || fail "the new Z did not punch"
# A new press of the right arrow walks, and stops at its key-up.
from=$(player_x)
timeout -s KILL 5 xdotool keydown Right
sleep 0.2
timeout -s KILL 5 xdotool keyup Right
wait_in_trace "^up $RIGHT " 2 "the new right arrow's key-up"
to=$(player_x)
((${to%.*} > ${from%.*})) || fail "the new right arrow did not walk the player: $from, then $to"
sleep 0.2
[[ "$(player_x)" == "$to" ]] || fail "the player walks on after the key-up: $to, then $(player_x)"
end_game "keys let go elsewhere"
note "let go elsewhere: $(grep -cE '^(down|up) ' "$TRACE") key events, the player walked to $to"

# 2. The keys are still held when the focus comes back, and let go in the
# game.
run_traced_game
game=$(window_named BOMO)
focus_to "$game"
wait_in_trace '^tick$' 2 "the first ticks"
hold_three
focus_to "$other"
wait_in_trace "^up $SHIFT " 1 "the key-ups when the focus went"
sleep 0.2
expect_ups "the focus gone" 1
focus_to "$game"
sleep 0.2
# Back in the game, a key still held may repeat (its key-downs arrive) and
# shift is known to be down again; whatever arrives, every key comes up once
# it is let go.
timeout -s KILL 5 xdotool keyup shift keyup z keyup Right
sleep 0.3
end_game "keys held through the focus"
note "held through the focus: $(grep -E '^(down|up) ' "$TRACE" | uniq | tr '\n' '|')"

echo "held keys and the focus: ok"
