#!/usr/bin/env bash
# Start on a gamepad closes the "GAME OVER" box on the Linux desktop, and
# another button does not (bomo-pad-box: the game's window and its box with
# SDL's virtual pad, under openbox).
source "$(dirname "$0")/../desktop/lib.sh"

start_x openbox
status=0
timeout -s KILL 60 "$PAD_BOX" >"$E2E_TMP/pad-box.out" 2>"$E2E_TMP/pad-box.err" || status=$?
cat "$E2E_TMP/pad-box.out"
[[ "$status" == 0 ]] ||
    fail "status $status: $(cat "$E2E_TMP/pad-box.out" "$E2E_TMP/pad-box.err" | tr '\n' '|')"
grep -q '^box shown: 1$' "$E2E_TMP/pad-box.out" || fail "the box was never seen"

echo "pad closes the box: ok"
