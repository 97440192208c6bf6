# Helpers of the fault tests, sourced after ../../desktop/lib.sh: a game that writes its
# record (BOMO_TRACE), the record read while the game runs, the game's own
# process for signals, the "GAME OVER" box dismissed.

readonly RECORD=$E2E_TMP/record.txt

# An idle game meets the dummy on this tick: the dummy starts at 352 and
# steps 1 pixel a tick at score 0, the player stands at 32, and contact is a
# gap below 25, first reached with the dummy at 56.
readonly IDLE_CONTACT_TICK=$((352 - 56))

# run_recorded_game [NAME=VALUE...]: the game in the background with the record
# in $RECORD and the variables given; its pid (of the timeout around it) in
# GAME_PID, its output in $E2E_TMP/game.out and game.err.
run_recorded_game() {
    : >"$RECORD"
    spawn 120 env BOMO_TRACE="$RECORD" "$@" "$BOMO" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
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

# count_in_record REGEX: how many lines of the record match.
count_in_record() {
    grep -cE -- "$1" "$RECORD" 2>/dev/null || true
}

# wait_in_record REGEX COUNT WHAT: waits (up to 30 s) until COUNT lines of the
# record match; polls often, so that the moment is caught closely.
wait_in_record() {
    local i
    for i in $(seq 6000); do
        if (($(count_in_record "$1") >= $2)); then
            return 0
        fi
        sleep 0.005
    done
    fail "$3: after 30 s the record holds $(count_in_record "$1") lines matching '$1', not $2"
}

# now_ns: the wall clock in nanoseconds.
now_ns() {
    date +%s%N
}

# written_ns FILE: when the file was last written, in nanoseconds.
written_ns() {
    date -r "$1" +%s%N
}

# The record followed as the game writes it, with the shell's builtins only:
# on a busy machine starting a process (grep, sleep, date) can take tens of
# milliseconds, more than the moments these waits must catch.

# clock_now: NOW_US, the wall clock in microseconds (now_ns's clock).
clock_now() {
    NOW_US=${EPOCHREALTIME//[!0-9]/}
}

# nap SECONDS: sleeps by a read that times out on a pipe nobody writes.
nap() {
    if [[ -z "${NAP_FD:-}" ]]; then
        mkfifo "$E2E_TMP/nap"
        exec {NAP_FD}<>"$E2E_TMP/nap"
    fi
    read -r -t "$1" -u "$NAP_FD" _ || true
}

# nap_until US: naps until clock_now reaches US; at once when it has.
nap_until() {
    local left fraction
    clock_now
    left=$(($1 - NOW_US))
    if ((left > 0)); then
        printf -v fraction '%06d' $((left % 1000000))
        nap "$((left / 1000000)).$fraction"
    fi
}

# follow_record: starts following the record of the game run_recorded_game has
# just started: RECORD_LINES holds its whole lines read so far.
follow_record() {
    if [[ -n "${RECORD_FD:-}" ]]; then
        exec {RECORD_FD}<&-
    fi
    exec {RECORD_FD}<"$RECORD"
    RECORD_LINES=()
    RECORD_PARTIAL=
}

# read_record: reads what the game has written since; returns 0 when that
# was anything.
read_record() {
    local line read_any=1
    while IFS= read -r -u "$RECORD_FD" line; do
        RECORD_LINES+=("$RECORD_PARTIAL$line")
        RECORD_PARTIAL=
        read_any=0
    done
    if [[ -n "$line" ]]; then
        RECORD_PARTIAL+=$line
        read_any=0
    fi
    return "$read_any"
}

# follow_until REGEX COUNT WHAT: follows the record until COUNT of its lines
# match REGEX (as grep -E does), looking every 2 ms, 30 s at most; FOUND is
# then how many match (more than COUNT when one write brought several).
follow_until() {
    local regex=$1 count=$2 i=0 until
    FOUND=0
    clock_now
    until=$((NOW_US + 30000000))
    for (( ; ; )); do
        read_record || true
        for (( ; i < ${#RECORD_LINES[@]}; i++)); do
            if [[ "${RECORD_LINES[i]}" =~ $regex ]]; then
                FOUND=$((FOUND + 1))
            fi
        done
        if ((FOUND >= count)); then
            return 0
        fi
        clock_now
        ((NOW_US < until)) || fail "$3: after 30 s the record holds $FOUND lines matching '$regex', not $count"
        nap 0.002
    done
}

# start_clicker: xdotool started beforehand, reading its commands from a
# pipe, so that a click aimed at a moment starts no process then.
start_clicker() {
    mkfifo "$E2E_TMP/clicker"
    exec {CLICKER_FD}<>"$E2E_TMP/clicker"
    : >"$E2E_TMP/clicker.out"
    # As spawn does, but with the pipe for input (a command put in the
    # background would read /dev/null).
    timeout -s KILL 600 xdotool - <"$E2E_TMP/clicker" >"$E2E_TMP/clicker.out" 2>&1 &
    remember_pid "$!"
    exec {CLICKER_OUT_FD}<"$E2E_TMP/clicker.out"
    clicker getmouselocation
}

# clicker COMMAND...: has the clicker run an xdotool command (of one line)
# and waits until it has (5 s at most): it then tells where the pointer is.
clicker() {
    local line part= until
    echo "$* getmouselocation" >&"$CLICKER_FD"
    clock_now
    until=$((NOW_US + 5000000))
    for (( ; ; )); do
        if IFS= read -r -u "$CLICKER_OUT_FD" line; then
            line=$part$line
            part=
            [[ "$line" != x:* ]] || break
        else
            part+=$line
        fi
        clock_now
        ((NOW_US < until)) || fail "xdotool did not run '$*': $(cat "$E2E_TMP/clicker.out")"
        nap 0.001
    done
}

# The defeat, as the record shows it while it runs. The game writes a
# handler's lines when the handler ends, and before that whenever the record
# file's buffer fills (one block of the file, stat's %o). The defeat runs in
# the handler of the tick of contact, a period (15.625 ms) after the tick
# before it: first the shove, the player moved left 0.2 a pass from 32 at
# top 112 until he is past the left end (161 moves), then the fall at left
# 0, the top 112 to 176 by 0.2 (321 moves), a move a millisecond, then the
# "GAME OVER" box. So the record stays as it was at the end of the tick before
# contact until a block of the defeat's lines is full, about 130 moves into
# the shove; the next block shows the fall under way, about 100 moves into
# it, some 200 ms before the box. A move of the fall:
readonly FALL_MOVE='^move hito 0 1[0-9.]*$'

# defeat_first_block: the moves of the shove and of the fall in the first
# block of the record written during the defeat, as "SHOVE FALL".
defeat_first_block() {
    local block start
    block=$(stat -c %o "$RECORD")
    start=$(grep -b '^tick$' "$RECORD" | sed -n "${IDLE_CONTACT_TICK}p")
    start=${start%%:*}
    [[ -n "$start" ]] || fail "the record has no tick of contact"
    head -c "$((start + block))" "$RECORD" | tail -c "+$((start + 1))" | awk '
        $1 == "move" && $2 == "hito" && $3 == 0 && NF == 4 { fall++; next }
        $1 == "move" && $2 == "hito" && $4 == 112 && $3 != 32 { shove++ }
        END { print shove + 0, fall + 0 }
    '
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

# unbalanced_keys FILE: every key-down/key-up line of the record that breaks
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
