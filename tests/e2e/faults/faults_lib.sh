# Helpers of the fault tests, sourced after ../lib.sh: a game that writes its
# trace (BOMO_TRACE), the trace read while the game runs, the game's own
# process for signals, the "GAME OVER" box dismissed.

readonly TRACE=$E2E_TMP/trace.txt

# An idle game meets the dummy on this tick: the dummy starts at 352 and
# steps 1 pixel a tick at score 0, the player stands at 32, and contact is a
# gap below 25, first reached with the dummy at 56.
readonly IDLE_CONTACT_TICK=$((352 - 56))

# run_traced_game [NAME=VALUE...]: the game in the background with the trace
# in $TRACE and the variables given; its pid (of the timeout around it) in
# GAME_PID, its output in $E2E_TMP/game.out and game.err.
run_traced_game() {
    : >"$TRACE"
    spawn 120 env BOMO_TRACE="$TRACE" "$@" "$BOMO" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
}

# game_process: the pid of the game itself, under the timeout that bounds it.
game_process() {
    local pid i
    for i in $(seq 100); do
        pid=$(pgrep -P "$GAME_PID" | head -1) || true
        if [[ -n "$pid" ]]; then
            echo "$pid"
            return 0
        fi
        sleep 0.05
    done
    fail "the game's process did not start"
}

# game_running: the game has not ended yet (a process that has ended but
# has not been waited for counts as ended).
game_running() {
    local state
    state=$(ps -o stat= -p "$GAME_PID" 2>/dev/null) || return 1
    [[ "$state" != Z* ]]
}

# count_in_trace REGEX: how many lines of the trace match.
count_in_trace() {
    grep -cE -- "$1" "$TRACE" 2>/dev/null || true
}

# wait_in_trace REGEX COUNT WHAT: waits (up to 30 s) until COUNT lines of the
# trace match; polls often, so that the moment is caught closely.
wait_in_trace() {
    local i
    for i in $(seq 6000); do
        if (($(count_in_trace "$1") >= $2)); then
            return 0
        fi
        sleep 0.005
    done
    fail "$3: after 30 s the trace holds $(count_in_trace "$1") lines matching '$1', not $2"
}

# now_ns: the wall clock in nanoseconds.
now_ns() {
    date +%s%N
}

# written_ns FILE: when the file was last written, in nanoseconds.
written_ns() {
    date -r "$1" +%s%N
}

# dismiss_box: presses Return in the "GAME OVER" box.
dismiss_box() {
    local box
    box=$(window_named "GAME OVER")
    timeout -s KILL 5 xdotool key --window "$box" Return
}

# expect_clean_end WHAT: the game ended with status 0 and said nothing.
expect_clean_end() {
    wait_game
    [[ "$GAME_STATUS" == 0 ]] || fail "$1: exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
    [[ ! -s "$E2E_TMP/game.err" ]] || fail "$1: stderr: $(cat "$E2E_TMP/game.err")"
}

# close_box_point ID: "X Y", the middle of the close box at the right end of
# the window's title bar, which is as high as the frame's top edge.
close_box_point() {
    local right top
    read -r _ right top _ < <(timeout -s KILL 5 xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p')
    [[ -n "$top" ]] || fail "window $1 has no frame"
    echo "$(($(xwin "$1" "Absolute upper-left X") + 419 + right - top / 2))" \
        "$(($(xwin "$1" "Absolute upper-left Y") - top / 2))"
}

# unbalanced_keys FILE: every key-down/key-up line of the trace that breaks
# the rule "each key that goes down comes up exactly once": a key-up of a key
# that is not down, and at the end every key still down. Repeated key-downs
# of a held key are allowed. Prints nothing when all is well.
unbalanced_keys() {
    awk '
        $1 == "down" { down[$2] = 1 }
        $1 == "up" {
            if (!down[$2]) print "line " NR ": key-up of " $2 ", which is not down"
            down[$2] = 0
        }
        END { for (k in down) if (down[k]) print "key " k " is still down at the end" }
    ' "$1"
}
