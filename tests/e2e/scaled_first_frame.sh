#!/usr/bin/env bash
# At --scale 2 the client area is 838 x 484 at (111, 130), a fixed size, and
# the first frame on the screen is the stored first frame (golden/, the
# layout as loaded at 1x) with every pixel doubled into a 2 x 2 block,
# exactly: nothing smoothed, nothing moved by a pixel.
source "$(dirname "$0")/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

frames=$E2E_SHOTS/frames
log=$E2E_SHOTS/frames.log
seen_first=no
for attempt in 1 2 3; do
    rm -rf "$frames"
    mkdir -p "$frames"
    # The bot looks for the window before the game has made it.
    spawn 30 "$BOMO_BOT" --scale 2 --first-frames "$frames" --count 2 >"$log"
    bot=$LAST_PID
    start_game --scale 2
    id=$(window_named BOMO)
    status=0
    wait "$bot" || status=$?
    # The window as the desktop sees it, while the game still runs.
    place="$(xwin "$id" Width)x$(xwin "$id" Height) at ($(xwin "$id" 'Absolute upper-left X'), $(xwin "$id" 'Absolute upper-left Y'))"
    hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
    kill "$GAME_PID" 2>/dev/null || true
    wait_game
    cat "$log" >&2
    [[ "$status" == 0 ]] || fail "the bot saw fewer than two frames (status $status)"
    [[ "$place" == "838x484 at (111, 130)" ]] || fail "the client area is $place"
    grep -q 'minimum size: 838 by 484' <<<"$hints" || fail "minimum size: $hints"
    grep -q 'maximum size: 838 by 484' <<<"$hints" || fail "maximum size: $hints"
    if [[ "$(seen text "$(grep '^frame 0 ' "$log")")" == no ]]; then
        seen_first=yes
        break
    fi
    # Only when the bot was not scheduled during the whole first frame.
    note "attempt $attempt: the first frame went by unseen"
done
[[ "$seen_first" == yes ]] || fail "three starts, and the frame before the first tick was never seen"

first=$(grep '^frame 0 ' "$log")
[[ "$(seen player "$first")" == 32 && "$(seen dummy "$first")" == 352 &&
    "$(seen nose "$first")" == 133 ]] ||
    fail "the first frame: expected player=32 dummy=352 nose=133, saw: $first"
cp "$frames/frame-0.png" "$E2E_SHOTS/first-frame-2x.png"
[[ "$(size_of "$E2E_SHOTS/first-frame-2x.png")" == 838x484 ]] ||
    fail "the first frame is $(size_of "$E2E_SHOTS/first-frame-2x.png")"

# The stored 1x frame, every pixel made a 2 x 2 block.
timeout -s KILL 20 "$CONVERT" "$GOLDEN" -sample 200% "png:$E2E_TMP/doubled.png"
differ=$(differing_pixels "$E2E_SHOTS/first-frame-2x.png" "$E2E_TMP/doubled.png")
[[ "$differ" == 0 ]] || fail "the first frame at 2 differs from the stored one doubled in $differ pixels"

# A later frame with the score line is as crisp: halved and doubled again it
# is the same picture.
later=$frames/frame-1.png
timeout -s KILL 20 "$CONVERT" "$later" -sample 50% -sample 200% "png:$E2E_TMP/resampled.png"
differ=$(differing_pixels "$later" "$E2E_TMP/resampled.png")
[[ "$differ" == 0 ]] || fail "a later frame at 2 is not made of 2 x 2 blocks ($differ pixels)"
cp "$later" "$E2E_SHOTS/scale-2.png"

echo "scaled first frame: ok"
