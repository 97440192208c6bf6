#!/usr/bin/env bash
# A game's link of the page watched in the real window: the link
# tests/fixtures/links/short.code (made by the page's web_link.js), given to
# --watch as the page's address and as the bare code, plays to its end and
# shows the "GAME OVER" box; the watched game's record is, byte for byte, the
# record of the same game watched from its record file (short.record): the
# same events, the same calls of the rules. A damaged link gets one line
# that says why, status 2, and no window.
source "$(dirname "$0")/../launcher.sh"

desktop_ready
pointer_away
links=$(cd "$(dirname "$0")/../../fixtures/links" && pwd)
code=$(cat "$links/short.code")
rm -f "$E2E_SHOTS"/*.txt

# watched NAME ARGUMENT: the game watched with --watch ARGUMENT to its end,
# its record in NAME.txt.
watched() {
    local box
    launch_recorded_game "$E2E_SHOTS/$1.txt" --watch "$2"
    box=$(window_named "GAME OVER")
    dismiss_box "$box"
    wait_game
    expect_quiet_exit
    [[ "$(tail -1 "$E2E_SHOTS/$1.txt")" == end ]] || fail "$1: the game did not end"
}

cp "$links/short.record" "$E2E_SHOTS/short.record"
record=$E2E_SHOTS/short.record
# (BOMO.exe under Wine takes the file by its Windows name.)
[[ $DESKTOP == wine ]] && record=$(wine_path "$record")
watched record "$record"
watched address "http://127.0.0.1/bomo.html#watch=$code"
watched code "$code"
for what in address code; do
    if ! cmp -s "$E2E_SHOTS/record.txt" "$E2E_SHOTS/$what.txt"; then
        show_difference "$E2E_SHOTS/record.txt" "$E2E_SHOTS/$what.txt"
        fail "the link given as the $what is not the game of its record"
    fi
done
# The events of the watched game's record are the link's, in order.
diff <(grep -E '^(tick|down|up)( |$)' "$E2E_SHOTS/address.txt") <(tail -n +2 "$links/short.record") >/dev/null ||
    fail "the watched link's events are not its record's"

# A link with one character changed: one line, status 2, no window. (The
# Windows program tells it in a box of its own: tests/win32/watch.sh.)
if [[ $DESKTOP != linux ]]; then
    echo "watched link: ok"
    exit 0
fi
damaged=${code:0:8}$([[ ${code:8:1} == A ]] && echo B || echo A)${code:9}
launch_game --watch "http://127.0.0.1/bomo.html#watch=$damaged"
wait_game
[[ "$GAME_STATUS" == 2 ]] || fail "a damaged link: status $GAME_STATUS, not 2"
[[ "$(wc -l <"$E2E_TMP/game.err")" == 1 ]] || fail "a damaged link: $(cat "$E2E_TMP/game.err")"
grep -qF "the link cannot be watched: it has been changed or cut short (its check sum does not match)" \
    "$E2E_TMP/game.err" || fail "a damaged link: $(cat "$E2E_TMP/game.err")"
note "a damaged link: $(cat "$E2E_TMP/game.err")"
echo "watched link: ok"
