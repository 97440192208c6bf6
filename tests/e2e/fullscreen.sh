#!/usr/bin/env bash
# Alt+Enter switches the window to the full screen and back, while the game
# goes on. On the 1024 x 768 screen the frame shows at the largest whole
# scale that fits, 2 (838 x 484), centred at (93, 142) in a grey border;
# Alt+Enter again gives back the 419 x 242 window at (111, 130). The rules
# get the keys as any others (Alt 18 and Return 13 with Shift 4, then their
# key-ups), the ticks go on throughout and the player still walks.
# --fullscreen opens on the full screen; Alt+Enter then gives the window at
# the scale it was asked for.
#
# Left alone, the dummy shoves the player off the floor after about 4.6 s:
# the switches and the walk are done before that, the pictures taken then
# are looked at afterwards.
source "$(dirname "$0")/lib.sh"

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

trace=$E2E_SHOTS/trace.txt

start_traced_game "$trace"
id=$(window_named BOMO)
timeout -s KILL 10 xdotool windowfocus --sync "$id" || true
wait_place "$id" "419x242 at (111, 130)" "at the start"
ticks_go_on "$trace" "in the window"

# To the full screen.
alt_enter
wait_place "$id" "1024x768 at (0, 0)" "after Alt+Enter"
timeout -s KILL 5 xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    fail "not full screen: $(xprop -id "$id" _NET_WM_STATE)"
ticks_go_on "$trace" "on the full screen"
full=$E2E_SHOTS/fullscreen.png
timeout -s KILL 10 "$IMPORT" -window root "png:$full"

# Back to the window as it was.
alt_enter
wait_place "$id" "419x242 at (111, 130)" "after Alt+Enter again"
ticks_go_on "$trace" "in the window again"
timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS | grep -q 'maximum size: 419 by 242' ||
    fail "no longer a fixed size: $(xprop -id "$id" WM_NORMAL_HINTS)"
again=$E2E_SHOTS/window-again.png
timeout -s KILL 10 "$IMPORT" -window "$id" "png:$again"

# The player still walks: a held right arrow, then its key-up.
before=$(wc -l <"$trace")
timeout -s KILL 10 xdotool windowfocus --sync "$id" || true
timeout -s KILL 5 xdotool keydown Right
sleep 0.3
timeout -s KILL 5 xdotool keyup Right
sleep 0.1
tail -n +"$before" "$trace" >"$E2E_TMP/walk.txt"
walked=$(awk '$1 == "move" && $2 == "hito" && $4 == 112 && $3 > 32 {n++} END {print n + 0}' \
    "$E2E_TMP/walk.txt")
[[ "$walked" -ge 2 ]] || fail "the player did not walk after the switches: $(grep -m5 hito "$E2E_TMP/walk.txt")"
! grep -q '^message ' "$trace" || fail "the game was over before the test was done (a slow machine?)"

kill "$GAME_PID"
wait_game

# What the screen showed.
[[ "$(size_of "$full")" == 1024x768 ]] || fail "the screen is $(size_of "$full")"
the_frame_at "$full" 93 142 2 "on the full screen"
in_the_border "$full" 93 142 2 "on the full screen"
[[ "$(size_of "$again")" == 419x242 ]] || fail "the window again is $(size_of "$again")"
the_frame_at "$again" 0 0 1 "in the window again"

# The keys, as the rules got them.
keys=$(grep -E '^(down|up) ' "$trace" | grep -vE '^(down|up) 39 ' | tr '\n' '|')
[[ "$keys" == "down 18 4|down 13 4|up 13 4|up 18 0|down 18 4|down 13 4|up 13 4|up 18 0|" ]] ||
    fail "the keys of the switches: $keys"

# --fullscreen at scale 3: the full screen from the start; Alt+Enter gives the
# window at 3.
start_game --fullscreen --scale 3
id=$(window_named BOMO)
wait_place "$id" "1024x768 at (0, 0)" "with --fullscreen"
timeout -s KILL 10 xdotool windowfocus --sync "$id" || true
timeout -s KILL 10 "$IMPORT" -window "$id" "png:$E2E_TMP/fullscreen-at-start.png"
alt_enter
wait_place "$id" "1257x726 at (111, 130)" "after Alt+Enter from --fullscreen"
kill "$GAME_PID"
wait_game
the_frame_at "$E2E_TMP/fullscreen-at-start.png" 93 142 2 "with --fullscreen"

echo "fullscreen: ok"
