#!/usr/bin/env bash
# The window right after the start, read from the screen by the player bot,
# against pictures of its own and stored ones.
#
# The first frame is the layout as loaded, shown from the moment the window
# appears until the first tick has run. The olive floor, the player at the
# floor's left end (32, 112), the dummy at (352, 112) with the nose band over
# it at (352, 133), and nothing else. It is the one early frame whose time on
# screen does not depend on the machine: the first tick also opens the font,
# and when that takes longer than a tick the second tick follows at once, so
# the first tick's own frame may show for less than a millisecond. It is
# compared pixel for pixel with the frame that first_frame_reference.py draws
# from those places and the picture sources (assets/pictures/*.txt), without
# the game's compositor, layout table or picture codecs, so that a fault of
# theirs cannot slip into what the frame is held to. The stored
# tests/e2e/golden/first-frame.png, which other tests compare their first
# frames with, must be that same picture.
#
# The bot keeps the first frame with a score line that it sees, after k
# ticks (the dummy at 352 - k, the nose at 120 + k, both read from the frame
# and required to agree). Outside the score line's corner it equals what
# bomo-replay composes after k ticks: the frames after the first are drawn
# from changed rectangles alone, so this checks that path pixel for pixel.
# The corner is black on white and equals "SCORE 0" as the game's own text
# code draws it on this desktop, pixel for pixel. Where the desktop's font is
# the one the stored tests/e2e/golden/score-line-0.png was taken with, the
# corner is also held close to that picture (the font may draw a little
# differently from one machine to another: that catches a line of another
# size, place or face).
#
#   first_frame.sh [--update]   (--update stores the reference first frame
#                                and the score line seen now)
source "$(dirname "$0")/../launcher.sh"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png
update=no
if [[ "${1:-}" == --update ]]; then
    [[ -n "${STORED_SCORE_LINE:-}" ]] || fail "the stored pictures come from the Linux desktop"
    update=yes
fi

desktop_ready
pointer_away

# The first frame as the places and the picture sources make it.
readonly REFERENCE=$E2E_SHOTS/first-frame-reference.png
timeout -s KILL 60 /usr/bin/python3 "$E2E_DIR/first_frame_reference.py" \
    "$E2E_DIR/../../assets/pictures" "$E2E_TMP/reference.ppm" ||
    fail "first_frame_reference.py drew no frame"
"$CONVERT" "$E2E_TMP/reference.ppm" "PNG24:$REFERENCE" || fail "no PNG of the reference frame"

catch_first_frames 4 launch_game
frames=$FRAMES_DIR
log=$FRAMES_LOG
cp "$frames/frame-0.png" "$E2E_SHOTS/first-frame.png"

# The first frame with the score line: k ticks after the load, the dummy has
# taken k steps of 1 pixel and the nose k steps down from 120.
line=$(grep -m1 ' text=yes ' "$log") || fail "no frame with the score line"
index=$(sed -n 's/^frame \([0-9]*\) .*/\1/p' <<<"$line")
ticks=$((352 - $(seen dummy "$line")))
[[ "$ticks" -ge 1 && "$ticks" -le 20 && "$(seen nose "$line")" == $((120 + ticks)) &&
    "$(seen player "$line")" == 32 ]] ||
    fail "the first frame with the score line is no frame of the first ticks: $line"
note "the first score line seen after $ticks ticks"
scored=$frames/frame-$index.png
cp "$scored" "$E2E_SHOTS/first-score-line-frame.png"
crop "$scored" "$TEXT_BOX" "$E2E_SHOTS/score-line-0.png"

if [[ "$update" == yes ]]; then
    cp "$REFERENCE" "$GOLDEN"
    cp "$E2E_SHOTS/score-line-0.png" "$STORED_SCORE_LINE"
    echo "first frame: stored $GOLDEN and $STORED_SCORE_LINE"
    exit 0
fi
[[ -f "$GOLDEN" ]] || fail "no stored picture $GOLDEN (make it with --update)"

# The first frame, every pixel, and the stored one the other tests use.
[[ "$(size_of "$GOLDEN")" == 419x242 ]] || fail "the stored picture is $(size_of "$GOLDEN")"
differ=$(differing_pixels "$frames/frame-0.png" "$REFERENCE")
if [[ "$differ" != 0 ]]; then
    timeout -s KILL 20 "$COMPARE" "$frames/frame-0.png" "$REFERENCE" \
        "$E2E_SHOTS/first-frame-difference.png" 2>/dev/null || true
    fail "the first frame differs from the one drawn from the places and the picture" \
        "sources in $differ pixels (see $E2E_SHOTS/first-frame-difference.png)"
fi
differ=$(differing_pixels "$GOLDEN" "$REFERENCE")
[[ "$differ" == 0 ]] ||
    fail "$GOLDEN differs from the first frame drawn from the places and the picture" \
        "sources in $differ pixels (store it again with --update)"

# The frame with the score line, outside the score line: what the rules
# composed after the same ticks (bomo-replay writes in a font of its own).
{
    for _ in $(seq "$ticks"); do echo tick; done
    echo "shot $E2E_TMP/replayed.png"
} | timeout -s KILL 20 "$BOMO_REPLAY" || fail "bomo-replay failed"
blank "$scored" "$TEXT_BOX" "$E2E_TMP/scored-rest.png"
blank "$E2E_TMP/replayed.png" "$TEXT_BOX" "$E2E_TMP/replayed-rest.png"
differ=$(differing_pixels "$E2E_TMP/scored-rest.png" "$E2E_TMP/replayed-rest.png")
[[ "$differ" == 0 ]] || fail "after $ticks ticks, $differ pixels differ from bomo-replay's picture"

# The score line: black on white, "SCORE 0" as the game's text code draws it.
found=$(colours "$E2E_SHOTS/score-line-0.png" "$TEXT_BOX" | tr '\n' ' ')
[[ "$found" == "#000000 #FFFFFF " ]] || fail "score line colours: $found"
reference_score_line "SCORE 0" "$E2E_SHOTS/score-line-reference.png"
ink=$(ink_pixels "$E2E_SHOTS/score-line-reference.png")
[[ "$ink" -gt 20 ]] || fail "the reference score line has $ink black pixels"
differ=$(differing_pixels "$E2E_SHOTS/score-line-0.png" "$E2E_SHOTS/score-line-reference.png")
[[ "$differ" == 0 ]] || fail "the score line differs from \"SCORE 0\" in $differ pixels"

# Close to the stored one, in the font it was stored from.
if [[ -n "${STORED_SCORE_LINE:-}" ]]; then
    [[ "$(size_of "$STORED_SCORE_LINE")" == "${TEXT_BOX%%+*}" ]] ||
        fail "the stored score line is $(size_of "$STORED_SCORE_LINE")"
    stored_ink=$(ink_pixels "$STORED_SCORE_LINE")
    [[ "$stored_ink" -gt 20 ]] || fail "the stored score line has $stored_ink black pixels"
    differ=$(differing_pixels "$E2E_SHOTS/score-line-0.png" "$STORED_SCORE_LINE")
    [[ "$differ" -le $((stored_ink / 5)) ]] ||
        fail "the score line differs from the stored one in $differ pixels (of $stored_ink inked)"
    note "score line: $differ of $stored_ink inked pixels differ from the stored one"
fi

echo "first frame: ok (score line after $ticks ticks, $ink pixels inked)"
