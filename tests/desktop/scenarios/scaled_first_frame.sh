#!/usr/bin/env bash
# At --scale 2 the client area is 838 x 484 at (111, 130), a fixed size (as
# the X server sees it, and as the platform itself says where it has its own
# report), and the first frame read from the screen is the stored first
# frame (tests/e2e/golden, the layout as loaded at 1x) with every pixel
# doubled into a 2 x 2 block, exactly: nothing smoothed, nothing moved by a
# pixel. A later frame, with the score line, is made of 2 x 2 blocks as well.
source "$(dirname "$0")/../launcher.sh"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png

desktop_ready
pointer_away

report=$E2E_SHOTS/report.txt
# The window as the desktop sees it, while the game still runs.
during_first_frames() {
    if declare -F own_window_report >/dev/null; then
        own_window_report "$report"
    fi
    id=$(window_named BOMO)
    place=$(client_place "$id")
    hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
}
after_first_frames() {
    if declare -F own_window_report >/dev/null; then
        for expected in client=838x484 client_origin=111,130; do
            grep -qx "$expected" "$report" || fail "the platform does not say $expected: $(cat "$report")"
        done
    fi
    [[ "$place" == "838x484 at (111, 130)" ]] || fail "the X server has the client area $place"
    grep -q 'minimum size: 838 by 484' <<<"$hints" || fail "minimum size: $hints"
    grep -q 'maximum size: 838 by 484' <<<"$hints" || fail "maximum size: $hints"
    window_gone "$id"
}
BOT_OPTIONS=(--scale 2)
catch_first_frames 3 launch_game --scale 2
frames=$FRAMES_DIR
cp "$frames/frame-0.png" "$E2E_SHOTS/first-frame-2x.png"
[[ "$(size_of "$E2E_SHOTS/first-frame-2x.png")" == 838x484 ]] ||
    fail "the first frame is $(size_of "$E2E_SHOTS/first-frame-2x.png")"

# The stored 1x frame, every pixel made a 2 x 2 block.
differ=$(enlarged_differs "$E2E_SHOTS/first-frame-2x.png" "$GOLDEN" 2)
[[ "$differ" == 0 ]] || fail "the first frame at 2 differs from the stored one doubled in $differ pixels"

# A later frame with the score line is as crisp: halved and doubled again it
# is the same picture.
line=$(grep -m1 ' text=yes ' "$FRAMES_LOG") || fail "no frame with the score line"
later=$frames/frame-$(sed -n 's/^frame \([0-9]*\) .*/\1/p' <<<"$line").png
timeout -s KILL 20 "$CONVERT" "$later" -sample 50% -sample 200% "png:$E2E_TMP/resampled.png"
differ=$(differing_pixels "$later" "$E2E_TMP/resampled.png")
[[ "$differ" == 0 ]] || fail "a later frame at 2 is not made of 2 x 2 blocks ($differ pixels)"
cp "$later" "$E2E_SHOTS/scale-2.png"

echo "scaled first frame: ok"
