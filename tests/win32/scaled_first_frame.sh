#!/usr/bin/env bash
# At --scale 2 under Wine: Windows says the client area is 838 x 484 at
# (111, 130) and the X server agrees, the size fixed; the first frame read
# from the screen is the Linux build's first frame
# (tests/e2e/golden/first-frame.png) with every pixel doubled into a 2 x 2
# block, exactly; a later frame, with the score line, is made of 2 x 2
# blocks as well.
source "$(dirname "$0")/lib.sh"
readonly GOLDEN=$(dirname "$0")/../e2e/golden/first-frame.png
pointer_away

report=$WINE_SHOTS/report.txt
# The window as Windows and the X server see it, while the game runs.
during_first_frames() {
    wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$report" ||
        fail "no window: $(cat "$report")"
    id=$(window_named BOMO)
    place=$(client_place "$id")
    hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
}
after_first_frames() {
    for expected in client=838x484 client_origin=111,130; do
        grep -qx "$expected" "$report" || fail "Windows does not say $expected: $(cat "$report")"
    done
    [[ "$place" == "838x484 at (111, 130)" ]] || fail "the X server has the client area $place"
    grep -q 'minimum size: 838 by 484' <<<"$hints" && grep -q 'maximum size: 838 by 484' <<<"$hints" ||
        fail "the size is not fixed at 838 x 484: $hints"
    window_gone "$id"
}
BOT_OPTIONS=(--scale 2)
catch_first_frames 3 start_wine_game --scale 2
frames=$FRAMES_DIR
log=$FRAMES_LOG
cp "$frames/frame-0.png" "$WINE_SHOTS/first-frame-2x.png"
[[ "$(size_of "$WINE_SHOTS/first-frame-2x.png")" == 838x484 ]] ||
    fail "the first frame is $(size_of "$WINE_SHOTS/first-frame-2x.png")"
differ=$(enlarged_differs "$WINE_SHOTS/first-frame-2x.png" "$GOLDEN" 2)
[[ "$differ" == 0 ]] || fail "the first frame at 2 differs from the Linux one doubled in $differ pixels"

line=$(grep -m1 ' text=yes ' "$log") || fail "no frame with the score line"
later=$frames/frame-$(sed -n 's/^frame \([0-9]*\) .*/\1/p' <<<"$line").png
timeout -s KILL 20 "$CONVERT" "$later" -sample 50% -sample 200% "png:$E2E_TMP/resampled.png"
differ=$(differing_pixels "$later" "$E2E_TMP/resampled.png")
[[ "$differ" == 0 ]] || fail "a later frame at 2 is not made of 2 x 2 blocks ($differ pixels)"
cp "$later" "$WINE_SHOTS/scale-2.png"

echo "scaled first frame: ok"
