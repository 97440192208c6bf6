#!/usr/bin/env bash
# valgrind's memcheck over bomo-replay playing a whole game: the scripted
# player scores points, holds its ground a while, then lets the dummy shove
# it off the floor.
# Usage: memcheck_test.sh PATH/TO/bomo-storm-player PATH/TO/bomo-replay
set -euo pipefail
player=$1
replay=$2
points=20
hold=20000  # ticks of holding ground, knocking the dummy back, before losing
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$player" script "$points" "$hold" >"$scratch/played.txt"
ticks=$(awk '$1 == "tick" { n += (NF > 1 ? $2 : 1) } END { print n + 0 }' "$scratch/played.txt")
keys=$(grep -cE '^(down|up) ' "$scratch/played.txt")
echo "the game: $ticks ticks, $keys key events"
# Now and then the state and a picture of the window, so that the compositor
# and the PNG writer run under memcheck too.
awk -v dir="$scratch" '{ print } NR % 400 == 0 { print "state"; printf "shot %s/shot%d.png\n", dir, NR }' \
    "$scratch/played.txt" >"$scratch/game.txt"

status=0
timeout -s KILL 240 valgrind --error-exitcode=1 --leak-check=full "$replay" --calls \
    <"$scratch/game.txt" >"$scratch/calls.txt" 2>"$scratch/valgrind.txt" || status=$?
tail -n 12 "$scratch/valgrind.txt"
[[ $status -eq 0 ]] || fail "valgrind exit status $status"
grep -q 'ERROR SUMMARY: 0 errors' "$scratch/valgrind.txt" || fail "memcheck found errors"

# The game was played to its end, as the player meant.
tail -n 2 "$scratch/calls.txt" | diff <(printf 'message GAME OVER|SCORE %s\nend\n' "$points") - \
    || fail "the game did not end with SCORE $points"
drops=$(grep -c "^move kao 384 132$" "$scratch/calls.txt" || true)  # the first pass of each drop
[[ $drops -eq $points ]] || fail "$drops drops for $points points"
shots=$(find "$scratch" -name 'shot*.png' | wc -l)
[[ $shots -ge 5 ]] || fail "only $shots pictures written"
echo "drops: $drops, pictures: $shots"
