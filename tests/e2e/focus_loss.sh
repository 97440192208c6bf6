#!/usr/bin/env bash
# A key held while the window loses the focus: the right arrow is held down
# and the player walks; another window comes up and takes the focus; the
# game gets the arrow's key-up and the player stops, while the dummy walks on.
source "$(dirname "$0")/../desktop/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

trace=$E2E_SHOTS/trace.txt
start_traced_game "$trace"
id=$(window_named BOMO)
timeout -s KILL 10 xdotool windowactivate --sync "$id"

# report NAME: what the window shows now (bomo-bot's reading), its picture
# kept as NAME.png.
report() {
    timeout -s KILL 20 "$BOMO_BOT" --report "$E2E_SHOTS/$1.png" || fail "cannot read the window"
}

timeout -s KILL 5 xdotool keydown Right
wait_for_line "$trace" '^down 39 ' 5
# Another window, away from the game's, takes the focus (the window manager
# gives it to new windows). The player walks meanwhile; it meets the dummy
# only after about 0.8 s.
spawn 30 xmessage -geometry +600+450 "another window"
if ! grep -q '^up 39 ' "$trace"; then
    other=$(window_named xmessage)
    if [[ "$(timeout -s KILL 5 xdotool getwindowfocus)" == "$((id))" ]]; then
        timeout -s KILL 10 xdotool windowactivate --sync "$other"
    fi
fi
wait_for_line "$trace" '^up 39 ' 5

first=$(report after-focus-went)
sleep 0.3
second=$(report later)
timeout -s KILL 5 xdotool keyup Right
echo "# $first" >&2
echo "# $second" >&2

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
events=$(grep -E '^(down|up) ' "$trace" | uniq | tr '\n' '|')
[[ "$events" == "down 39 0|up 39 0|" ]] || fail "key events: $events"

kill "$GAME_PID"
echo "focus loss: ok; $first; then $second"
