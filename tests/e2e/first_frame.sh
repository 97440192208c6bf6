#!/usr/bin/env bash
# What the window shows right after the start: the olive floor, white around
# it, the player standing at the floor's left end, the score line; and a held
# arrow key walks the player.
source "$(dirname "$0")/../desktop/lib.sh"

readonly OLIVE='#404000' WHITE='#FFFFFF' BLACK='#000000'

start_x
start_game
id=$(window_named BOMO)

# The first screenshot in which the window has been drawn whole: the floor
# and the score line (the rules write the line after the layout is shown, so
# a busy machine may show the floor a moment before it).
shot=$E2E_SHOTS/start.png
for i in $(seq 50); do
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$shot"
    if [[ "$(colours "$shot" 1x1+200+200)" == "$OLIVE" &&
        "$(colours "$shot" 100x16+0+0)" == *"$BLACK"* ]]; then
        break
    fi
    sleep 0.1
done
[[ "$(size_of "$shot")" == 419x242 ]] || fail "screenshot of $(size_of "$shot")"

only_colour "$shot" 353x66+32+176 "$OLIVE" "the floor, x 32..384 from y 176 down"
only_colour "$shot" 419x1+0+100 "$WHITE" "row 100, above every sprite"
only_colour "$shot" 32x66+0+176 "$WHITE" "the gap left of the floor"
only_colour "$shot" 34x66+385+176 "$WHITE" "the room right of the floor"
only_colour "$shot" 419x1+0+111 "$WHITE" "row 111, just above the sprites' tops"
lacks_colour "$shot" 32x64+32+112 "$OLIVE" "the player above the floor"
[[ "$(colours "$shot" 32x64+32+112 | wc -l)" -ge 2 ]] || fail "no player at (32, 112)"
has_colour "$shot" 100x16+0+0 "$BLACK" "the score line at the top-left corner"
only_colour "$shot" 419x1+0+20 "$WHITE" "row 20, under the score line"

# Keys reach the game: a held right arrow walks the player away from the
# floor's left end, where only white is left.
timeout -s KILL 10 xdotool windowfocus --sync "$id" || true
# Short steps, looked at after each, so that a slow machine neither stops
# the test short of the mark nor walks the player into the dummy.
walked=$E2E_SHOTS/walked.png
for _ in $(seq 1 12); do
    timeout -s KILL 5 xdotool keydown Right
    sleep 0.15
    timeout -s KILL 5 xdotool keyup Right
    sleep 0.1
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$walked"
    [[ "$(colours "$walked" 32x64+32+112 | tr '\n' ' ')" == "$WHITE " ]] && break
done
only_colour "$walked" 32x64+32+112 "$WHITE" "where the player stood before walking"
[[ "$(colours "$walked" 387x64+32+112 | wc -l)" -ge 3 ]] || fail "no player and dummy on the floor"

kill "$GAME_PID"
echo "first frame: ok"
