#!/usr/bin/env bash
# The window right after the start against a stored picture: the olive floor,
# the player at the floor's left end, the dummy with the nose over it at the
# right end, and "SCORE 0" at the top-left corner.
#
# The stored picture is the frame after the first tick. The frame before it,
# the layout as loaded, has no score line yet; the first tick draws
# "SCORE 0", moves the dummy from 352 to 351 and the nose from 133 to 121,
# and is the first frame that shows everything. The bot reads the window from
# the moment it appears, and the second frame it sees is that frame when the
# first one is the layout as loaded, which is checked here (if the first frame
# went by unseen, the game is started again, at most three times).
#
# Compared exactly, except in the score line's corner, where the desktop font
# may draw a little differently from one machine to another.
#
#   golden_first_frame.sh [--update]   (--update stores the frame seen now)
source "$(dirname "$0")/lib.sh"
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png
update=no
[[ "${1:-}" == --update ]] && update=yes

start_x openbox
timeout -s KILL 5 xdotool mousemove --sync 1020 760

frames=$E2E_SHOTS/frames
log=$E2E_SHOTS/frames.log
seen_first=no
for attempt in 1 2 3; do
    rm -rf "$frames"
    mkdir -p "$frames"
    # The bot looks for the window before the game has made it.
    spawn 30 "$BOMO_BOT" --first-frames "$frames" --count 2 >"$log"
    bot=$LAST_PID
    start_game
    status=0
    wait "$bot" || status=$?
    kill "$GAME_PID" 2>/dev/null || true
    wait_game
    cat "$log" >&2
    [[ "$status" == 0 ]] || fail "the bot saw no two frames (status $status)"
    first=$(grep '^frame 0 ' "$log")
    if [[ "$(seen text "$first")" == no ]]; then
        seen_first=yes
        break
    fi
    note "attempt $attempt: the first frame went by unseen"
done
[[ "$seen_first" == yes ]] || fail "three starts, and the frame before the first tick was never seen"

# The layout as loaded, then the first tick: the places come from the rules
# (the dummy steps 1 pixel at score 0, the nose from 120 to 121).
expect_places() {
    local line=$1 what=$2 text=$3 player=$4 dummy=$5 nose=$6
    [[ "$(seen text "$line")" == "$text" && "$(seen player "$line")" == "$player" &&
        "$(seen dummy "$line")" == "$dummy" && "$(seen nose "$line")" == "$nose" ]] ||
        fail "$what: expected text=$text player=$player dummy=$dummy nose=$nose, saw: $line"
}
expect_places "$(grep '^frame 0 ' "$log")" "the layout as loaded" no 32 352 133
expect_places "$(grep '^frame 1 ' "$log")" "after the first tick" yes 32 351 121
frame=$frames/frame-1.png
cp "$frame" "$E2E_SHOTS/first-frame.png"

if [[ "$update" == yes ]]; then
    mkdir -p "$(dirname "$GOLDEN")"
    cp "$frame" "$GOLDEN"
    echo "golden first frame: stored $GOLDEN"
    exit 0
fi
[[ -f "$GOLDEN" ]] || fail "no stored picture $GOLDEN (make it with --update)"
[[ "$(size_of "$GOLDEN")" == 419x242 ]] || fail "the stored picture is $(size_of "$GOLDEN")"

# Outside the score line's corner: every pixel.
blank "$frame" "$TEXT_BOX" "$E2E_TMP/frame-rest.png"
blank "$GOLDEN" "$TEXT_BOX" "$E2E_TMP/golden-rest.png"
differ=$(differing_pixels "$E2E_TMP/frame-rest.png" "$E2E_TMP/golden-rest.png")
[[ "$differ" == 0 ]] || fail "outside the score line, $differ pixels differ from $GOLDEN"

# The window shows what the game's rules composed: bomo-replay's picture
# after one tick agrees outside the score line (it writes in a font of its
# own).
if [[ -n "${BOMO_REPLAY:-}" ]]; then
    printf 'tick\nshot %s\n' "$E2E_TMP/replayed.png" | timeout -s KILL 20 "$BOMO_REPLAY"
    blank "$E2E_TMP/replayed.png" "$TEXT_BOX" "$E2E_TMP/replayed-rest.png"
    differ=$(differing_pixels "$E2E_TMP/frame-rest.png" "$E2E_TMP/replayed-rest.png")
    [[ "$differ" == 0 ]] || fail "outside the score line, $differ pixels differ from bomo-replay's"
fi

# In the corner: black text on white, close to the stored one.
crop "$frame" "$TEXT_BOX" "$E2E_TMP/frame-text.png"
crop "$GOLDEN" "$TEXT_BOX" "$E2E_TMP/golden-text.png"
colours_found=$(colours "$E2E_TMP/frame-text.png" "$TEXT_BOX" | tr '\n' ' ')
[[ "$colours_found" == "#000000 #FFFFFF " ]] || fail "score line colours: $colours_found"
ink=$(ink_pixels "$E2E_TMP/golden-text.png")
[[ "$ink" -gt 20 ]] || fail "the stored picture has no score line ($ink black pixels)"
differ=$(differing_pixels "$E2E_TMP/frame-text.png" "$E2E_TMP/golden-text.png")
[[ "$differ" -le $((ink / 5)) ]] ||
    fail "the score line differs from the stored one in $differ pixels (of $ink inked)"
note "score line: $differ of $ink inked pixels differ"

echo "golden first frame: ok"
