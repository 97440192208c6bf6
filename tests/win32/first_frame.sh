#!/usr/bin/env bash
# The first frames under Wine, read from the screen by the player bot:
# - the frame before the first tick equals the Linux build's first frame
#   (tests/e2e/golden/first-frame.png) pixel for pixel;
# - the first frame with the score line, k ticks later, equals what the
#   Linux bomo-replay composes after k ticks everywhere but the score line's
#   corner: the frames after the first are drawn from changed rectangles
#   alone, so this checks that path pixel for pixel;
# - the score line is black on white and equals "SCORE 0" drawn by the
#   game's own Windows text code (bomo-text-reference.exe) pixel for pixel.
source "$(dirname "$0")/lib.sh"
readonly GOLDEN=$(dirname "$0")/../e2e/golden/first-frame.png
pointer_away

catch_first_frames 4 start_wine_game
frames=$FRAMES_DIR
log=$FRAMES_LOG
cp "$frames/frame-0.png" "$WINE_SHOTS/first-frame.png"
differ=$(differing_pixels "$frames/frame-0.png" "$GOLDEN")
[[ "$differ" == 0 ]] || fail "the first frame differs from the Linux build's in $differ pixels"

line=$(grep -m1 ' text=yes ' "$log") || fail "no frame with the score line"
index=$(sed -n 's/^frame \([0-9]*\) .*/\1/p' <<<"$line")
ticks=$((352 - $(seen dummy "$line")))
[[ "$ticks" -ge 1 && "$ticks" -le 20 && "$(seen nose "$line")" == $((120 + ticks)) &&
    "$(seen player "$line")" == 32 ]] ||
    fail "the first frame with the score line is no frame of the first ticks: $line"
scored=$frames/frame-$index.png
cp "$scored" "$WINE_SHOTS/first-score-line-frame.png"
{
    for _ in $(seq "$ticks"); do echo tick; done
    echo "shot $E2E_TMP/replayed.png"
} | timeout -s KILL 20 "$BOMO_REPLAY" || fail "bomo-replay failed"
blank "$scored" "$TEXT_BOX" "$E2E_TMP/scored-rest.png"
blank "$E2E_TMP/replayed.png" "$TEXT_BOX" "$E2E_TMP/replayed-rest.png"
differ=$(differing_pixels "$E2E_TMP/scored-rest.png" "$E2E_TMP/replayed-rest.png")
[[ "$differ" == 0 ]] || fail "after $ticks ticks, $differ pixels differ from bomo-replay's picture"

crop "$scored" "$TEXT_BOX" "$WINE_SHOTS/score-line.png"
found=$(colours "$WINE_SHOTS/score-line.png" "$TEXT_BOX" | tr '\n' ' ')
[[ "$found" == "#000000 #FFFFFF " ]] || fail "score line colours: $found"
wine_run 30 "$WIN_PROGRAMS/bomo-text-reference.exe" "SCORE 0" >"$E2E_TMP/reference.pbm" \
    2>"$E2E_TMP/reference.err" || fail "no reference score line: $(cat "$E2E_TMP/reference.err")"
note "\"SCORE 0\" in the message font: $(cat "$E2E_TMP/reference.err")"
timeout -s KILL 10 "$CONVERT" "$E2E_TMP/reference.pbm" "png:$WINE_SHOTS/score-line-reference.png"
ink=$(ink_pixels "$WINE_SHOTS/score-line-reference.png")
[[ "$ink" -gt 20 ]] || fail "the reference score line has $ink black pixels"
differ=$(differing_pixels "$WINE_SHOTS/score-line.png" "$WINE_SHOTS/score-line-reference.png")
[[ "$differ" == 0 ]] || fail "the score line differs from \"SCORE 0\" in $differ pixels"

echo "first frame: ok (score line after $ticks ticks, $ink pixels inked)"
