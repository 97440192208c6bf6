#!/usr/bin/env bash
# Keys the player chose: with punch on J, kick on K and walking on A and D,
# those keys reach the rules as Z, X, ← and → do, and Z, X, ← and → then do
# nothing (the rules get a key they ignore). On Linux the walking right comes
# from the settings file in the user's configuration folder, and a clash
# (punch on X, kick's key) is refused in one line, status 2, with no window.
source "$(dirname "$0")/../launcher.sh"

desktop_ready
pointer_away

record=$E2E_SHOTS/record.txt
rm -f "$record"
keys=punch=J,kick=K,left=A
if [[ $DESKTOP == linux ]]; then
    export XDG_CONFIG_HOME=$E2E_TMP/config
    mkdir -p "$XDG_CONFIG_HOME/bomo"
    printf '# walking right on D\nright = D\n' >"$XDG_CONFIG_HOME/bomo/keys.conf"
else
    keys+=,right=D
fi
launch_recorded_game "$record" --keys "$keys"
id=$(window_named BOMO)
give_focus "$id"
wait_for_line "$record" '^tick$' 20

#          key   number the rules get
presses=(j 90 z 0 k 88 x 0 a 37 Left 0 d 39 Right 0)
expected=()
for ((i = 0; i < ${#presses[@]}; i += 2)); do
    timeout -s KILL 10 xdotool key "${presses[i]}" || fail "xdotool key ${presses[i]} did not go through"
    expected+=("down ${presses[i + 1]} 0")
    sleep 0.1
done
want=$(printf '%s\n' "${expected[@]}")
got=$(first_downs "$record" "${#expected[@]}")
kill "$GAME_PID" 2>/dev/null || true
wait_game
[[ "$got" == "$want" ]] ||
    fail "the keys gave $(tr '\n' '|' <<<"$got"), not $(tr '\n' '|' <<<"$want")"
note "chosen keys: $(tr '\n' '|' <<<"$got")"

if [[ $DESKTOP == linux ]]; then
    status=0
    timeout -s KILL 20 "$BOMO" --keys punch=X >"$E2E_TMP/clash.out" 2>"$E2E_TMP/clash.err" ||
        status=$?
    [[ $status == 2 ]] || fail "a clash ended with status $status, not 2"
    [[ "$(cat "$E2E_TMP/clash.err")" == "bomo: X is bound to both punch and kick" ]] ||
        fail "a clash said: $(cat "$E2E_TMP/clash.err")"
    [[ ! -s "$E2E_TMP/clash.out" ]] || fail "a clash printed: $(cat "$E2E_TMP/clash.out")"
fi

echo "chosen keys: ok"
