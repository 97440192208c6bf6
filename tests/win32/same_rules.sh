#!/usr/bin/env bash
# The same rules on both platforms: replay scripts run through bomo-replay.exe
# under Wine and through the Linux bomo-replay print the same bytes (every
# call the rules make and the game state, numbers in their shortest form),
# end with the same status and report the same errors. The scripts: the
# figures of the game's definition (scripts/*.txt) and whole games of the
# scripted player, up to 20 points, where the dummy walks 5 pixels a tick.
source "$(dirname "$0")/lib.sh"
readonly SCRIPTS=$(dirname "$0")/scripts
readonly STORM_PLAYER=$HOST_BUILD/tests/storm/bomo-storm-player

scripts=("$SCRIPTS"/*.txt)
for game in "3 0" "12 300" "20 500"; do
    read -r points hold <<<"$game"
    script=$WINE_SHOTS/game-$points.txt
    timeout -s KILL 60 "$STORM_PLAYER" script "$points" "$hold" >"$script" ||
        fail "no game of $points points from the scripted player"
    scripts+=("$script")
done

for script in "${scripts[@]}"; do
    name=$(basename "$script" .txt)
    linux=$WINE_SHOTS/$name.linux
    windows=$WINE_SHOTS/$name.windows
    linux_status=0
    timeout -s KILL 60 "$BOMO_REPLAY" --calls <"$script" >"$linux.out" 2>"$linux.err" ||
        linux_status=$?
    windows_status=0
    wine_run 120 "$WIN_REPLAY" --calls <"$script" >"$windows.out" 2>"$windows.err" ||
        windows_status=$?
    [[ -s "$linux.out" ]] || fail "$name: the Linux bomo-replay printed nothing"
    if ! cmp -s "$linux.out" "$windows.out"; then
        show_difference "$linux.out" "$windows.out" 10
        fail "$name: bomo-replay.exe prints other bytes than the Linux bomo-replay"
    fi
    [[ "$windows_status" == "$linux_status" ]] ||
        fail "$name: status $windows_status under Wine, $linux_status on Linux"
    cmp -s "$linux.err" "$windows.err" ||
        fail "$name: errors differ: '$(cat "$windows.err")' against '$(cat "$linux.err")'"
    note "$name: $(wc -l <"$linux.out") lines alike, status $linux_status"
done

# A few of the figures, read from what Windows printed.
grep -q 'bomo_x=357.79999999999967 .* score=1 ' "$WINE_SHOTS/knock_aways.windows.out" ||
    fail "struck at 340: the new dummy is not at 357.79999999999967"
grep -q 'hito_x=1.999999999999088 ' "$WINE_SHOTS/shoves.windows.out" ||
    fail "shoved from 102: the player is not at 1.999999999999088"
[[ "$(tail -3 "$WINE_SHOTS/left_alone.windows.out" | tr '\n' '|')" == \
    "move hito 0 175.9999999999975|message GAME OVER|SCORE 0|end|" ]] ||
    fail "left alone: the game does not end with the fall and \"SCORE 0\""
[[ "$(grep -c '^move hito 0 ' "$WINE_SHOTS/left_alone.windows.out")" == 321 ]] ||
    fail "left alone: the fall does not make 321 passes"
[[ "$(grep -c $'\r' "$WINE_SHOTS/left_alone.windows.out")" == 0 ]] ||
    fail "bomo-replay.exe ends its lines with CR LF"

echo "same rules: ok, ${#scripts[@]} scripts print the same bytes"
