#!/usr/bin/env bash
# Keys under Wine, read from the game's record: the modifier keys give Shift
# as 1 shift, 2 control, 4 alt; Alt pressed and let go alone does not stop
# the ticks (no menu mode); a held arrow walks the player, and when another
# window takes the focus while it is held, the game gets its key-up at once
# (Windows sends none) and nothing more when it is let go over there; a key
# held long enough repeats its key-down.
source "$(dirname "$0")/lib.sh"
pointer_away

record=$WINE_SHOTS/record.txt
start_recorded_wine_game "$record"
id=$(window_named BOMO)
timeout -s KILL 10 xdotool windowactivate --sync "$id" || true
wait_for_line "$record" '^tick$' 10

# count REGEX: how many lines of the record match.
count() {
    grep -cE -- "$1" "$record" || true
}

# Shift and control held with the right arrow; a key-up carries the keys
# still held after it.
timeout -s KILL 5 xdotool keydown shift
timeout -s KILL 5 xdotool keydown ctrl
timeout -s KILL 5 xdotool key Right
timeout -s KILL 5 xdotool keyup ctrl
timeout -s KILL 5 xdotool keyup shift
wait_for_line "$record" '^up 16 ' 5
keys=$(grep -E '^(down|up) ' "$record" | tr '\n' '|')
[[ "$keys" == "down 16 1|down 17 3|down 39 3|up 39 3|up 17 1|up 16 0|" ]] ||
    fail "shift and control: $keys"

# Alt alone, then the ticks go on. (On Windows, Alt let go alone would put a
# window with a window menu into menu mode, where no tick comes until another
# key; the window refuses that. Wine has no such mode, so here this checks
# Alt's numbers and the ticks only.)
timeout -s KILL 5 xdotool key alt
wait_for_line "$record" '^up 18 ' 5
grep -q '^down 18 4$' "$record" || fail "alt's key-down: $(grep -E '^(down|up) 18 ' "$record")"
before=$(count '^tick$')
sleep 0.5
after=$(count '^tick$')
[[ $((after - before)) -ge 10 ]] || fail "after Alt, $((after - before)) ticks in 0.5 s"

# The right arrow held walks the player; another window takes the focus
# while the arrow is still held.
timeout -s KILL 5 xdotool keydown Right
wait_for_line "$record" '^down 39 0$' 5
spawn 30 xmessage -geometry +600+450 "another window"
other=$(window_named xmessage)
if [[ "$(timeout -s KILL 5 xdotool getwindowfocus)" != "$((other))" ]]; then
    timeout -s KILL 10 xdotool windowactivate --sync "$other" || true
fi
for _ in $(seq 100); do
    [[ "$(count '^up 39 ')" == 2 ]] && break
    sleep 0.05
done
[[ "$(count '^up 39 ')" == 2 ]] || fail "no key-up of the held arrow when the focus went"
timeout -s KILL 5 xdotool keyup Right
sleep 0.3
[[ "$(count '^up 39 ')" == 2 ]] || fail "a second key-up of the arrow came once it was let go"
last=$(grep -E '^(down|up) ' "$record" | tail -1)
[[ "$last" == "up 39 0" ]] || fail "after the focus went: $last"
grep -qE '^move hito (3[3-9]|[4-9][0-9]|[1-9][0-9][0-9])(\.[0-9]+)? ' "$record" ||
    fail "the held arrow did not walk the player"

# Back in the game, the left arrow held past the keyboard's repeat delay
# (660 ms in the X server) repeats its key-down; one key-up at the end.
timeout -s KILL 10 xdotool windowactivate --sync "$id" || true
sleep 0.2
downs=$(count '^down 37 ')
timeout -s KILL 5 xdotool keydown Left
sleep 1.2
timeout -s KILL 5 xdotool keyup Left
wait_for_line "$record" '^up 37 ' 5
[[ "$(($(count '^down 37 ') - downs))" -ge 3 ]] ||
    fail "the left arrow held for 1.2 s gave $(($(count '^down 37 ') - downs)) key-downs"
[[ "$(count '^up 37 ')" == 1 ]] || fail "$(count '^up 37 ') key-ups of the left arrow"

kill "$GAME_PID"
echo "keys: ok"
