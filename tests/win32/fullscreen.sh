#!/usr/bin/env bash
# Alt+Enter under Wine switches the window to a borderless one covering the
# monitor and back, while the game goes on. On the 1600 x 1200 screen the
# frame shows at the largest whole scale that fits, 3 (1257 x 726), centred
# at (171, 237) in a grey border; Alt+Enter again gives back the 419 x 242
# window at (111, 130), framed as before. The rules get the keys as on
# Linux (Alt 18 and Return 13 with Shift 4, then their key-ups), the ticks
# go on throughout and the player still walks; the keys held down switch
# only once. --fullscreen --scale 4 opens on the full screen, and Alt+Enter
# then gives the window at 4, wider than the screen (Windows would keep a
# window within the screen's size unless it asks for more).
#
# Left alone, the dummy shoves the player off the floor after about 4.6 s:
# the switches and the walk are done before that, the pictures taken then
# are looked at afterwards.
source "$(dirname "$0")/lib.sh"
pointer_away

trace=$WINE_SHOTS/trace.txt

start_traced_wine_game "$trace"
id=$(window_named BOMO)
wait_place "$id" "419x242 at (111, 130)" "at the start"
extents=$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)
focus_on "$id"
ticks_go_on "$trace" "in the window"

# To the full screen.
alt_enter
wait_place "$id" "1600x1200 at (0, 0)" "after Alt+Enter"
timeout -s KILL 5 xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
    fail "not full screen: $(xprop -id "$id" _NET_WM_STATE)"
ticks_go_on "$trace" "on the full screen"
full=$WINE_SHOTS/fullscreen.png
timeout -s KILL 10 "$IMPORT" -window root "png:$full"

# Back to the window as it was: its place, its size, its frame.
alt_enter
wait_place "$id" "419x242 at (111, 130)" "after Alt+Enter again"
ticks_go_on "$trace" "in the window again"
for _ in $(seq 100); do
    timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS | grep -q 'maximum size: 419 by 242' &&
        [[ "$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)" == "$extents" ]] && break
    sleep 0.05
done
timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS | grep -q 'maximum size: 419 by 242' ||
    fail "no longer a fixed size: $(xprop -id "$id" WM_NORMAL_HINTS)"
[[ "$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)" == "$extents" ]] ||
    fail "the frame is not as it was: $(xprop -id "$id" _NET_FRAME_EXTENTS), before: $extents"
again=$WINE_SHOTS/window-again.png
timeout -s KILL 10 "$IMPORT" -window "$id" "png:$again"

# The player still walks: a held right arrow, then its key-up.
before=$(wc -l <"$trace")
focus_on "$id"
timeout -s KILL 5 xdotool keydown Right
sleep 0.3
timeout -s KILL 5 xdotool keyup Right
sleep 0.1
tail -n +"$before" "$trace" >"$E2E_TMP/walk.txt"
walked=$(awk '$1 == "move" && $2 == "hito" && $4 == 112 && $3 > 32 {n++} END {print n + 0}' \
    "$E2E_TMP/walk.txt")
[[ "$walked" -ge 2 ]] || fail "the player did not walk after the switches: $(grep -m5 hito "$E2E_TMP/walk.txt")"

# Alt and Return held down past the keyboard's repeat delay: Return's
# repeated key-downs reach the rules, the window switches once.
timeout -s KILL 5 xdotool keydown alt keydown Return
sleep 1.2
timeout -s KILL 5 xdotool keyup Return keyup alt
wait_place "$id" "1600x1200 at (0, 0)" "after Alt+Enter held"
# Alt's third key-up: every key of the held switch has reached the rules.
for _ in $(seq 100); do
    [[ "$(grep -c '^up 18 ' "$trace" || true)" -ge 3 ]] && break
    sleep 0.05
done
sleep 0.3
[[ "$(client_place "$id")" == "1600x1200 at (0, 0)" ]] || fail "Alt+Enter held switched more than once"
held=$(grep -cE '^down 13 4$' "$trace" || true)
! grep -q '^message ' "$trace" || fail "the game was over before the test was done (a slow machine?)"

kill "$GAME_PID"
wait_game

# What the screen showed.
[[ "$(size_of "$full")" == 1600x1200 ]] || fail "the screen is $(size_of "$full")"
the_frame_at "$full" 171 237 3 "on the full screen"
in_the_border "$full" 171 237 3 "on the full screen"
[[ "$(size_of "$again")" == 419x242 ]] || fail "the window again is $(size_of "$again")"
the_frame_at "$again" 0 0 1 "in the window again"

# The keys, as the rules got them: the two switches, the walk, the held
# switch with Return's repeats.
keys=$(grep -E '^(down|up) ' "$trace" | grep -vE '^(down|up) 39 ' | tr '\n' '|')
switch="down 18 4|down 13 4|up 13 4|up 18 0|"
[[ "$((held - 2))" -ge 2 ]] || fail "Return held for 1.2 s gave $((held - 2)) key-downs"
repeats=$(printf 'down 13 4|%.0s' $(seq $((held - 2))))
[[ "$keys" == "$switch${switch}down 18 4|${repeats}up 13 4|up 18 0|" ]] ||
    fail "the keys of the switches: $keys"

# --fullscreen at scale 4: the full screen from the start; Alt+Enter gives the
# window at 4.
start_wine_game --fullscreen --scale 4
id=$(window_named BOMO)
wait_place "$id" "1600x1200 at (0, 0)" "with --fullscreen"
focus_on "$id"
timeout -s KILL 10 "$IMPORT" -window "$id" "png:$E2E_TMP/fullscreen-at-start.png"
alt_enter
wait_place "$id" "1676x968 at (111, 130)" "after Alt+Enter from --fullscreen"
kill "$GAME_PID"
wait_game
the_frame_at "$E2E_TMP/fullscreen-at-start.png" 171 237 3 "with --fullscreen"

echo "fullscreen: ok"
