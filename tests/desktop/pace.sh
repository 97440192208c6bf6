# The pace of the game on the screen: the ticks going on, and how long the
# knock-aways take there. Sourced through lib.sh.

# ticks_go_on RECORD WHAT: the record gains ten ticks within a second.
ticks_go_on() {
    local before i now
    before=$(grep -c '^tick$' "$1" || true)
    for i in $(seq 50); do
        now=$(grep -c '^tick$' "$1" || true)
        ((now >= before + 10)) && return 0
        sleep 0.02
    done
    fail "$2: no ticks ($now after $before)"
}

# the_frame_at FILE X Y SCALE WHAT: the screenshot shows the game's frame at
# SCALE with its top-left corner at (X, Y): the floor, the white room around

# knock_times LOG: from the bot's lines about play, the milliseconds of each
# knock-away that dropped no dummy (each is the same 250 slide passes), from
# the first frame of the slide to the first frame of the ticks that follow;
# one a line.
knock_times() {
    awk '
        { ms = $NF; sub("ms=", "", ms) }
        /^landed / { start = ms; dropped = 0; next }
        /^drop / { dropped = 1; next }
        /^knock-away over / { if (start != "" && !dropped) printf "%.1f\n", ms - start; start = "" }
    ' "$1"
}

# median: the median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# same_pace_at_scales TIMES_1 TIMES_3: the knock-aways timed at scale 1 and
# at scale 3 (files of knock_times) take about half a second (250 passes,
# two moves each, at 1 ms a move), and their medians are within 10 %.
same_pace_at_scales() {
    local file at1 at3
    for file in "$1" "$2"; do
        [[ -s "$file" ]] || fail "no knock-away without a drop in $file"
    done
    note "scale 1: knock-aways of $(tr '\n' ' ' <"$1")ms; scale 3: $(tr '\n' ' ' <"$2")ms"
    at1=$(median <"$1")
    at3=$(median <"$2")
    awk -v t="$at1" 'BEGIN {exit !(t >= 400 && t <= 800)}' ||
        fail "a knock-away at scale 1 took $at1 ms, not about 500"
    awk -v a="$at1" -v b="$at3" 'BEGIN {d = b - a; if (d < 0) d = -d; exit !(d <= a / 10)}' ||
        fail "a knock-away took $at3 ms at scale 3 and $at1 ms at scale 1"
    echo "scaled knock-away: ok, $at1 ms at scale 1, $at3 ms at scale 3"
}
