#!/usr/bin/env bash
# Alt+F4 under Wine while the game plays (left to the window's default
# handling, as on Windows): the game exits 0 at once, the rules having seen
# Alt but not ended the game themselves. (The close box clicked during a
# knock-away is the desktops' shared scenario close_during_knock.)
source "$(dirname "$0")/lib.sh"
pointer_away

record=$WINE_SHOTS/record.txt
start_recorded_wine_game "$record"
id=$(window_named BOMO)
focus_on "$id"
wait_for_line "$record" '^tick$' 10
timeout -s KILL 5 xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null &&
    fail "Alt+F4: the game still runs 10 s later; its keys: $(grep -E '^(down|up) ' "$record" | tr '\n' '|')"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "Alt+F4: exit status $GAME_STATUS"
window_gone "$id"
grep -q '^down 18 4$' "$record" || fail "Alt+F4: the game did not see Alt"
! grep -q '^end$' "$record" || fail "Alt+F4: the rules ended the game"

echo "alt+F4: ok"
