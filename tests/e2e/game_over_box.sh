#!/usr/bin/env bash
# Left alone, the player is shoved off the floor and the "GAME OVER" box shows
# "SCORE 0"; Return dismisses it and the game exits 0. The text is read by
# comparing the box with a reference box made with the same text, title and
# button on the same X server. The box has the light colours of a classic
# desktop dialog: a light grey face, black text and an OK button framed in
# black.
# The reference boxes come from the Linux launcher of the shared scenarios.
source "$(dirname "$0")/../desktop/launcher.sh"

start_x
# Keep the pointer off both boxes: a button under it is drawn highlighted.
timeout -s KILL 5 xdotool mousemove --sync 1020 760

reference_box "SCORE 0" "$E2E_SHOTS/reference-box.png"
# The comparison can tell one score from another.
reference_box "SCORE 1" "$E2E_SHOTS/other-score-box.png"
[[ "$(differing_pixels "$E2E_SHOTS/reference-box.png" "$E2E_SHOTS/other-score-box.png")" != 0 ]] ||
    fail "boxes reading \"SCORE 0\" and \"SCORE 1\" look the same"

start_game
game=$(window_named BOMO)
box=$(window_named "GAME OVER")
timeout -s KILL 5 xprop -id "$box" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "GAME OVER"' ||
    fail "box title: $(xprop -id "$box" _NET_WM_NAME)"
timeout -s KILL 5 xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$game\$" ||
    fail "the box does not belong to the game's window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
shot "$box" "$E2E_SHOTS/game-over-box.png"
timeout -s KILL 10 "$IMPORT" -window "$game" "png:$E2E_SHOTS/behind-the-box.png"

[[ "$(size_of "$E2E_SHOTS/game-over-box.png")" == "$(size_of "$E2E_SHOTS/reference-box.png")" ]] ||
    fail "box of $(size_of "$E2E_SHOTS/game-over-box.png"), reference $(size_of "$E2E_SHOTS/reference-box.png")"
differ=$(differing_pixels "$E2E_SHOTS/game-over-box.png" "$E2E_SHOTS/reference-box.png")
[[ "$differ" == 0 ]] || fail "the box differs from a box reading \"SCORE 0\" in $differ pixels"

# Its colours: light grey (192, 192, 192) and black, nothing else; most of it
# grey, its corners grey.
box_shot=$E2E_SHOTS/game-over-box.png
found=$(colours "$box_shot" "$(size_of "$box_shot")+0+0" | tr '\n' ' ')
[[ "$found" == "#000000 #C0C0C0 " ]] || fail "the box's colours: $found"
only_colour "$box_shot" 4x4+0+0 '#C0C0C0' "the box's top-left corner"
grey=$(timeout -s KILL 20 "$CONVERT" "$box_shot" -alpha off -depth 8 -format %c histogram:info:- |
    awk '/#C0C0C0/ {sub(":", "", $1); n += $1} END {print n + 0}')
box_size=$(size_of "$box_shot")
box_width=${box_size%x*} box_height=${box_size#*x}
((grey * 10 > box_width * box_height * 9)) || fail "the box is not mostly grey: $grey grey pixels"
# The button's frame: a black line at least 64 pixels long (the narrowest
# button) in the lower half, closed by black columns as tall as the button.
longest=$(timeout -s KILL 20 "$CONVERT" "$box_shot" -alpha off -depth 8 txt:- |
    awk -F'[,: ]+' -v half=$((box_height / 2)) '
        NR > 1 && $2 >= half {
            black = ($0 ~ /#000000/)
            if ($2 != row) { row = $2; run = 0 }
            run = black ? run + 1 : 0
            if (run > best) best = run
        }
        END {print best + 0}')
((longest >= 64)) || fail "no framed button: the longest black line in the lower half is $longest"

# While the box waits, the game still runs: it exits only once the box is
# dismissed.
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the box was dismissed"
dismiss_box "$box"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"

echo "game over box: ok"
