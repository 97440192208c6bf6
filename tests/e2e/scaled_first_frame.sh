#!/usr/bin/env bash
# At --scale 2 the client area is 838 x 484 at (111, 130), a fixed size, and
# the first frame on the screen is the stored first frame (golden/, the
# layout as loaded at 1x) with every pixel doubled into a 2 x 2 block,
# exactly: nothing smoothed, nothing moved by a pixel.
source "$(dirname "$0")/../desktop/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

# The window as the desktop sees it, while the game still runs.
during_first_frames() {
    local id
    id=$(window_named BOMO)
    place=$(client_place "$id")
    hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
}
after_first_frames() {
    [[ "$place" == "838x484 at (111, 130)" ]] || fail "the client area is $place"
    grep -q 'minimum size: 838 by 484' <<<"$hints" || fail "minimum size: $hints"
    grep -q 'maximum size: 838 by 484' <<<"$hints" || fail "maximum size: $hints"
}
BOT_OPTIONS=(--scale 2)
catch_first_frames 2 start_game --scale 2
frames=$FRAMES_DIR
cp "$frames/frame-0.png" "$E2E_SHOTS/first-frame-2x.png"
[[ "$(size_of "$E2E_SHOTS/first-frame-2x.png")" == 838x484 ]] ||
    fail "the first frame is $(size_of "$E2E_SHOTS/first-frame-2x.png")"

# The stored 1x frame, every pixel made a 2 x 2 block.
differ=$(enlarged_differs "$E2E_SHOTS/first-frame-2x.png" "$GOLDEN" 2)
[[ "$differ" == 0 ]] || fail "the first frame at 2 differs from the stored one doubled in $differ pixels"

# A later frame with the score line is as crisp: halved and doubled again it
# is the same picture.
later=$frames/frame-1.png
timeout -s KILL 20 "$CONVERT" "$later" -sample 50% -sample 200% "png:$E2E_TMP/resampled.png"
differ=$(differing_pixels "$later" "$E2E_TMP/resampled.png")
[[ "$differ" == 0 ]] || fail "a later frame at 2 is not made of 2 x 2 blocks ($differ pixels)"
cp "$later" "$E2E_SHOTS/scale-2.png"

echo "scaled first frame: ok"
