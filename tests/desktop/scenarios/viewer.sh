#!/usr/bin/env bash
# Watching as with a viewer, in the real window, with real keys: the window
# is the frame and a strip of 22 rows under it (419 x 264 at scale 1, every
# pixel doubled at scale 2). Paused, Home shows the first frame, exactly the
# stored one (the game's own pixels untouched by the strip); End and Home
# again, three ticks on and three back, give that frame again; Page Down
# goes to the first drop, the same frame however it is reached, a click on
# the strip's timeline at the drop's mark too; a pad-less
# keyboard does it all; Escape stops with status 0. --at opens paused at a
# tick, and so does a link's &t= (past the end: at the end; not a moment: a
# line, and the start). The record is the scripted player's game of five
# points (tests/fixtures/watch), the link its own.
source "$(dirname "$0")/../launcher.sh"

readonly GOLDEN=$E2E_DIR/golden/first-frame.png

desktop_ready
pointer_away
fixtures=$(cd "$(dirname "$0")/../../fixtures/watch" && pwd)
cp "$fixtures/five-points.record" "$E2E_SHOTS/five-points.record"
record=$E2E_SHOTS/five-points.record
[[ $DESKTOP == wine ]] && record=$(wine_path "$record")
rm -f "$E2E_SHOTS"/*.png

# press KEY...: keys to the game's window, one after another.
press() {
    local key
    for key in "$@"; do
        timeout -s KILL 10 xdotool key "$key" || fail "xdotool key $key did not go through"
        sleep 0.15
    done
}

# still GAME FILE: a picture of the window once it has settled.
still() {
    shot "$1" "$E2E_SHOTS/$2.png"
}

# same PICTURE_A PICTURE_B WHAT: the two pictures are one.
same() {
    local differ
    differ=$(differing_pixels "$E2E_SHOTS/$1.png" "$E2E_SHOTS/$2.png")
    [[ "$differ" == 0 ]] || fail "$3: $1 and $2 differ in $differ pixels"
}

for scale in 1 2; do
    launch_game --scale "$scale" --watch "$record"
    game=$(window_named BOMO)
    give_focus "$game"
    press space
    press Home
    still "$game" "start-$scale"
    size=$(size_of "$E2E_SHOTS/start-$scale.png")
    [[ "$size" == "$((419 * scale))x$((264 * scale))" ]] || fail "at scale $scale the window is $size"
    # The frame above the strip: the stored first frame, at the scale.
    crop "$E2E_SHOTS/start-$scale.png" "$((419 * scale))x$((242 * scale))+0+0" "$E2E_SHOTS/start-frame-$scale.png"
    differ=$(enlarged_differs "$E2E_SHOTS/start-frame-$scale.png" "$GOLDEN" "$scale")
    [[ "$differ" == 0 ]] || fail "at scale $scale the first frame differs from the stored one in $differ pixels"
    # The strip: the game's own colours are not its background.
    crop "$E2E_SHOTS/start-$scale.png" "$((419 * scale))x$((22 * scale))+0+$((242 * scale))" "$E2E_SHOTS/strip-$scale.png"
    has_colour "$E2E_SHOTS/start-$scale.png" "$((419 * scale))x$((22 * scale))+0+$((242 * scale))" '#202020' "at scale $scale the strip under the frame"

    press End
    still "$game" "end-$scale"
    press Home
    still "$game" "end-home-$scale"
    same "start-$scale" "end-home-$scale" "the start, gone to from the end"
    press Right Right Right Left Left Left
    still "$game" "steps-$scale"
    same "start-$scale" "steps-$scale" "three ticks on and three back"
    press Next
    still "$game" "drop-$scale"
    press Home Next
    still "$game" "drop-again-$scale"
    same "drop-$scale" "drop-again-$scale" "the first drop, gone to twice"
    differ=$(differing_pixels "$E2E_SHOTS/start-$scale.png" "$E2E_SHOTS/drop-$scale.png")
    ((differ > 0)) || fail "Page Down did not move from the start"
    # A click on the strip's timeline goes to the tick under it: its track
    # runs over the strip's columns 4 to 414 (410 columns for the record's
    # 646 ticks), and the first drop (the point before tick 58, where the
    # first point is scored) is at column 4 + 57 * 410 / 646 = 40 (39.9). A
    # click at the drop's mark shows what Page Down showed; one at the
    # track's left end, the start.
    press Home
    timeout -s KILL 10 xdotool mousemove --sync --window "$game" \
        $((40 * scale + scale / 2)) $(((242 + 5) * scale)) click 1 || fail "no click on the strip"
    still "$game" "drop-click-$scale"
    same "drop-$scale" "drop-click-$scale" "a click on the strip at the first drop"
    timeout -s KILL 10 xdotool mousemove --sync --window "$game" \
        $((2 * scale)) $(((242 + 5) * scale)) click 1 || fail "no click on the strip"
    pointer_away
    still "$game" "start-click-$scale"
    same "start-$scale" "start-click-$scale" "a click on the strip before its track"
    press Escape
    wait_game
    expect_quiet_exit
done

# The strip at scale 2 is the strip at scale 1, every pixel a 2 x 2 block.
differ=$(enlarged_differs "$E2E_SHOTS/strip-2.png" "$E2E_SHOTS/strip-1.png" 2)
[[ "$differ" == 0 ]] || fail "the strip at scale 2 differs from the strip at 1 doubled in $differ pixels"

# opened_at NAME ARGUMENT...: the game opened with the arguments, its
# picture once settled (paused: it stays), then stopped.
opened_at() {
    local name=$1
    shift
    launch_game --scale 1 "$@"
    game=$(window_named BOMO)
    give_focus "$game"
    still "$game" "$name"
    press Escape
    wait_game
    [[ "$GAME_STATUS" == 0 ]] || fail "$name: exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
}

# --at opens paused at that moment; a link's &t= as well, past the end at
# the end. The link is the record's own (five-points.code).
code=$(cat "$fixtures/five-points.code")
opened_at at-start --at 0 --watch "$record"
same start-1 at-start "--at 0"
opened_at at-ticks --at 3 --watch "$record"
differ=$(differing_pixels "$E2E_SHOTS/start-1.png" "$E2E_SHOTS/at-ticks.png")
((differ > 0)) || fail "--at 3 shows the start"
opened_at link-past-end --watch "http://127.0.0.1/bomo.html#watch=$code&t=999999"
same end-1 link-past-end "a link's moment past the end"
opened_at link-at-1 --watch "http://127.0.0.1/bomo.html#watch=$code&t=0:00"
same start-1 link-at-1 "a link's moment 0:00"
if [[ $DESKTOP == linux ]]; then
    # A moment that is none: one line, and the game at its start. (The
    # Windows program tells it in a box.)
    opened_at link-soon --watch "http://127.0.0.1/bomo.html#watch=$code&t=soon"
    same start-1 link-soon "a link's moment that is none"
    [[ "$(wc -l <"$E2E_TMP/game.err")" == 1 ]] && grep -qF 'the moment "soon" is not a tick nor m:ss' "$E2E_TMP/game.err" ||
        fail "a moment that is none: $(cat "$E2E_TMP/game.err")"
fi
echo "viewer: ok"
