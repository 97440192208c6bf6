#!/usr/bin/env bash
# Keys held while another window takes the focus.
# 1. The right arrow alone: the game gets its key-up and, on the screen, the
#    player stops while the dummy walks on.
# 2. Several keys at once (the right arrow, Z, shift): each held key gets
#    exactly one key-up, in the order the keys went down, none stays down,
#    and none comes up twice. Once the keys have been let go elsewhere and the
#    focus is back, a new press works as before: Z punches again (its latch
#    was freed by the key-up) and an arrow walks.
# 3. Keys still held when the focus comes back, then let go in the game,
#    leave no key down either.
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"

readonly LEFT=37 RIGHT=39 Z=90 SHIFT=16
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

# --- What the game gets when the focus goes ----------------------------------
# The key events of a game in which the right arrow alone is held while the
# focus goes: its last key-down, then its one key-up. (Several keys held get
# one key-up each; the cases below count them.)
readonly ONE_KEY_FOCUS_LOSS="down $RIGHT 0|up $RIGHT 0|"
# ------------------------------------------------------------------------------

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760
# The other window; it shows the key events it gets.
spawn 120 xev -geometry 200x100+650+450 >"$E2E_TMP/xev.out"
other=$(window_named "Event Tester")

# ups CODE / downs CODE: the key-ups / key-downs of a key in the record.
ups() { count_in_record "^up $1 "; }
downs() { count_in_record "^down $1 "; }

# expect_ups WHAT N: each of the three keys has N key-ups.
expect_ups() {
    local code
    for code in $RIGHT $Z $SHIFT; do
        [[ "$(ups $code)" == "$2" ]] ||
            fail "$1: key $code has $(ups $code) key-ups, expected $2: $(grep -E '^(down|up) ' "$RECORD" | tr '\n' '|')"
    done
}

# hold_three: presses the right arrow, Z and shift, in that order, and waits
# until the game has had the three key-downs.
hold_three() {
    local before_shift
    before_shift=$(downs $SHIFT)
    timeout -s KILL 5 xdotool keydown Right keydown z keydown shift
    wait_in_record "^down $SHIFT " $((before_shift + 1)) "shift's key-down"
}

# focus_to ID
focus_to() {
    timeout -s KILL 10 xdotool windowactivate --sync "$1"
}

# The last place of the player in the record, in whole pixels.
player_x() {
    awk '$1 == "move" && $2 == "hito" {x = $3} END {print int(x)}' "$RECORD"
}

# line_of REGEX: the number of the last line of the record that matches.
line_of() {
    grep -nE -- "$1" "$RECORD" | tail -1 | cut -d: -f1
}

# walks_after LINE: how many ticks after that line of the record walked the
# player: a tick walks when its own move of the player (the one before it
# moves the dummy) leaves the player's last place, other than to lift it
# back to 32 after a shove. The moves of a shove are not walking.
walks_after() {
    awk -v from="$1" '
        $0 == "tick" { in_walk = 1; next }
        $1 == "move" && $2 == "bomo" { in_walk = 0; next }
        $1 == "move" && $2 == "hito" {
            x = $3 + 0
            if (NR > from && in_walk && seen && x != last && !(x == 32 && last < 32)) walks++
            in_walk = 0
            last = x
            seen = 1
        }
        END { print walks + 0 }
    ' "$RECORD"
}

# end_game: SIGTERM ends the game with status 0; the record is then checked
# for keys left down.
end_game() {
    kill -TERM "$(game_process)"
    expect_clean_end "$1"
    local problems
    problems=$(unbalanced_keys "$RECORD")
    [[ -z "$problems" ]] || fail "$1: $problems"
}

# report NAME: what the game's window shows now (bomo-bot's reading), its
# picture kept as NAME.png.
report() {
    timeout -s KILL 20 "$BOMO_BOT" --report "$E2E_SHOTS/$1.png" || fail "cannot read the window"
}

# 1. The right arrow alone, held as the focus goes. The player walks
# meanwhile; it meets the dummy only after about 0.8 s.
run_recorded_game
game=$(window_named BOMO)
focus_to "$game"
wait_in_record '^tick$' 2 "the first ticks"
timeout -s KILL 5 xdotool keydown Right
wait_in_record "^down $RIGHT " 1 "the right arrow's key-down"
focus_to "$other"
wait_in_record "^up $RIGHT " 1 "the key-up when the focus went"
first=$(report after-focus-went)
sleep 0.3
second=$(report later)
timeout -s KILL 5 xdotool keyup Right
note "$first"
note "$second"
player=$(seen player "$first")
[[ "$player" =~ ^[0-9]+$ && "$player" -gt 32 ]] || fail "the player did not walk: $first"
[[ "$(seen player "$second")" == "$player" ]] ||
    fail "the player walks on without the focus: $first, then $second"
dummy=$(seen dummy "$first")
later_dummy=$(seen dummy "$second")
[[ "$dummy" =~ ^[0-9]+$ && "$later_dummy" =~ ^[0-9]+$ && "$later_dummy" -lt "$dummy" ]] ||
    fail "the game stood still: $first, then $second"
# The arrow's last key-down came before its key-up, and no other key-down
# followed.
events=$(grep -E '^(down|up) ' "$RECORD" | uniq | tr '\n' '|')
[[ "$events" == "$ONE_KEY_FOCUS_LOSS" ]] || fail "one key held: key events: $events"
# The dummy, walking on, soon shoves the player off and the box may be up:
# this game is ended at once.
kill -KILL "$(game_process)"
wait_game

# 2. The keys are let go while the other window has the focus.
run_recorded_game
game=$(window_named BOMO)
focus_to "$game"
wait_in_record '^tick$' 2 "the first ticks"
hold_three
[[ "$(downs $RIGHT)" -ge 1 && "$(downs $Z)" -ge 1 ]] || fail "the held keys did not reach the game"
grep -q '^picture hito naguru$' "$RECORD" || fail "Z did not punch"
# The punch's pose over, the held right arrow walks the player.
for i in $(seq 200); do
    (($(player_x) >= 42)) && break
    sleep 0.01
done
(($(player_x) >= 42)) || fail "the held right arrow did not walk the player"

focus_to "$other"
wait_in_record "^up $SHIFT " 1 "the key-ups when the focus went"
sleep 0.2
expect_ups "the focus gone" 1
# In the order the keys went down, shift held for each.
went=$(grep -E '^up ' "$RECORD" | tr '\n' '|')
[[ "$went" == "up $RIGHT 1|up $Z 1|up $SHIFT 1|" ]] || fail "the key-ups when the focus went: $went"
walked_to=$(player_x)
focus_went=$(line_of "^up $SHIFT ")

xev_lines=$(wc -l <"$E2E_TMP/xev.out")
timeout -s KILL 5 xdotool keyup shift keyup z keyup Right
sleep 0.2
expect_ups "the keys let go elsewhere" 1
tail -n +"$((xev_lines + 1))" "$E2E_TMP/xev.out" | grep -q 'KeyRelease event' ||
    fail "the other window did not get the key-ups: the focus did not move"

right_downs=$(downs $RIGHT)
focus_to "$game"
sleep 0.2
expect_ups "the focus back" 1
[[ "$(downs $RIGHT)" == "$right_downs" ]] || fail "the right arrow went down again without a press"
[[ "$(walks_after "$focus_went")" == 0 ]] ||
    fail "the player walked on after the focus went, from $walked_to to $(player_x)"

# A new press of Z punches again: its latch is free.
punches=$(count_in_record '^picture hito naguru$')
timeout -s KILL 5 xdotool key z
wait_in_record "^up $Z " 2 "the new Z's key-up"
[[ "$(count_in_record '^picture hito naguru$')" == $((punches + 1)) ]] || fail "the new Z did not punch"
# A new press of an arrow walks, and stops at its key-up: the left arrow,
# away from the dummy, which must not reach the player during the test.
from=$(player_x)
timeout -s KILL 5 xdotool keydown Left
wait_in_record "^down $LEFT " 1 "the left arrow's key-down"
pressed=$(line_of "^down $LEFT ")
sleep 0.2
timeout -s KILL 5 xdotool keyup Left
wait_in_record "^up $LEFT " 1 "the left arrow's key-up"
to=$(player_x)
[[ "$(walks_after "$pressed")" -gt 0 ]] || fail "the left arrow did not walk the player from $from"
sleep 0.2
[[ "$(walks_after "$(line_of "^up $LEFT ")")" == 0 ]] ||
    fail "the player walks on after the key-up: $to, then $(player_x)"
end_game "keys let go elsewhere"
note "let go elsewhere: $(grep -cE '^(down|up) ' "$RECORD") key events; the player walked to $walked_to, then back to $to"

# 3. The keys are still held when the focus comes back, and let go in the
# game.
run_recorded_game
game=$(window_named BOMO)
focus_to "$game"
wait_in_record '^tick$' 2 "the first ticks"
hold_three
focus_to "$other"
wait_in_record "^up $SHIFT " 1 "the key-ups when the focus went"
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
note "held through the focus: $(grep -E '^(down|up) ' "$RECORD" | uniq | tr '\n' '|')"

echo "held keys and the focus: ok"
