#!/usr/bin/env bash
# A knock-away plays on the screen in the same time at scale 3 as at scale 1
# (within 10 %) under Wine: enlarging and sending the frames must not slow
# the long sequences, whose pace is 1 ms a move. The bot plays a game at
# each scale and times every knock-away that drops no dummy (each is the
# same 250 slide passes) from the first frame of the slide to the first
# frame of the ticks that follow; the medians are compared.
source "$(dirname "$0")/lib.sh"
pointer_away

# knock_times LOG: the milliseconds of each knock-away without a drop, one a
# line.
knock_times() {
    awk '
        { ms = $NF; sub("ms=", "", ms) }
        /^landed / { start = ms; dropped = 0; next }
        /^drop / { dropped = 1; next }
        /^knock-away over / { if (start != "" && !dropped) printf "%.1f\n", ms - start; start = "" }
    ' "$1"
}

median() {
    sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# Two rounds, the scales taking turns, so that both see the machine alike.
for round in 1 2; do
    for scale in 1 3; do
        log=$WINE_SHOTS/bot-$scale-$round.log
        spawn 60 "$BOMO_BOT" --scale "$scale" --drops 1 --seconds 40 >"$log"
        bot=$LAST_PID
        start_wine_game --scale "$scale"
        status=0
        wait "$bot" || status=$?
        kill "$GAME_PID" 2>/dev/null || true
        wait_game
        cat "$log" >&2
        [[ "$status" == 0 ]] || fail "scale $scale: the bot did not reach a drop (status $status)"
        knock_times "$log" >>"$E2E_TMP/times-$scale"
    done
done
for scale in 1 3; do
    [[ -s "$E2E_TMP/times-$scale" ]] || fail "scale $scale: no knock-away without a drop"
    note "scale $scale: knock-aways of $(tr '\n' ' ' <"$E2E_TMP/times-$scale")ms"
done

at1=$(median <"$E2E_TMP/times-1")
at3=$(median <"$E2E_TMP/times-3")
# 250 passes, two moves each, at 1 ms a move: about half a second.
awk -v t="$at1" 'BEGIN {exit !(t >= 400 && t <= 800)}' ||
    fail "a knock-away at scale 1 took $at1 ms, not about 500"
awk -v a="$at1" -v b="$at3" 'BEGIN {d = b - a; if (d < 0) d = -d; exit !(d <= a / 10)}' ||
    fail "a knock-away took $at3 ms at scale 3 and $at1 ms at scale 1"

echo "scaled knock-away: ok, $at1 ms at scale 1, $at3 ms at scale 3"
