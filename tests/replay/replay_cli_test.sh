#!/usr/bin/env bash
# bomo-replay as a program: the figures of a game left alone, the call log,
# and malformed scripts. Usage: replay_cli_test.sh PATH/TO/bomo-replay
set -euo pipefail
replay=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Left alone, the dummy reaches the player on tick 296: 295 ticks leave the
# distance at exactly 25.
out=$(printf 'tick 295\nstate\n' | "$replay")
[[ $out == "state hito_x=32 hito_dx=0 bomo_x=57 kao_y=145 kao_dy=1 step_count=0 drop_y=0 score=0 pose_timer=0 strike_latch=0 pause_count=0" ]] \
    || fail "state after 295 ticks: $out"

# The next tick shoves (161 passes), drops (321 passes) and ends the game.
printf 'tick 295\ntick\nstate\n' | "$replay" --calls >"$scratch/calls"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
tail -n 3 "$scratch/calls" >"$scratch/tail"
printf 'move hito 0 175.9999999999975\nmessage GAME OVER|SCORE 0\nend\n' | diff - "$scratch/tail" \
    || fail "the end of the game"
grep -q '^state' "$scratch/calls" && fail "a command after the end ran"
[[ $(grep -c '^move hito 0 ' "$scratch/calls") -eq 321 ]] || fail "fall passes"
# After the last tick's nose move: the shove at top 112, then the fall at left 0.
shove=$(sed -n '/^move kao 56 /,$p' "$scratch/calls" | grep '^move hito .* 112$' | grep -vc '^move hito 0 112$' || true)
[[ $shove -eq 161 ]] || fail "shove passes: $shove"
head -n 5 "$scratch/calls" >"$scratch/head"
printf 'text 0 0 SCORE 0\npicture hito aruku(0)\nmove hito 32 112\npicture bomo bomoho(0)\nmove bomo 351 112\n' \
    | diff - "$scratch/head" || fail "the first tick's calls"

# A strike that lands at 340 with the player at 310 drops the dummy once.
out=$(printf 'set bomo_x 340\nset hito_x 310\nset kao_y 139\ndown 88\nstate\n' | "$replay")
[[ $out == *"bomo_x=357.79999999999967"*"score=1"* ]] || fail "knock-away: $out"

# A screenshot of the scene.
printf 'tick\nshot %s\n' "$scratch/shot.png" | "$replay"
[[ $(head -c 8 "$scratch/shot.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "no PNG"

# --link: a record's link code on one line: for the short game, a stored
# link, the very code web_link.js made; for the long game, a deflated one
# (link_code_test reads such codes back to their events).
fixtures=$(dirname "$0")/../fixtures/links
out=$("$replay" --link <"$fixtures/short.record")
[[ $out == "$(cat "$fixtures/short.code")" ]] || fail "--link of the short game: $out"
out=$("$replay" --link <"$fixtures/long.record")
[[ $out =~ ^A[A-Za-z0-9_-]+$ && $(printf '%s\n' "$out" | wc -l) == 1 ]] || fail "--link of the long game: $out"
set +e
err=$(printf 'Shopping list\n' | "$replay" --link 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 2 && $err == "bomo-replay: not a record of BOMO: "* ]] || fail "--link of no record: $status $err"

# Malformed lines stop it with the line number and status 2.
set +e
err=$(printf 'tick\n\n# fine\ntick x\ntick\n' | "$replay" 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 2 ]] || fail "malformed: status $status"
[[ $err == *"line 4"* ]] || fail "malformed: $err"
set +e
"$replay" --bogus </dev/null 2>/dev/null
status=$?
set -e
[[ $status -eq 2 ]] || fail "unknown argument: status $status"
echo "bomo-replay: all checks passed"
