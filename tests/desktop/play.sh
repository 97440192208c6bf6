# The game played through the player bot and what its record tells: lines
# waited for, what the bot saw, the first frames it caught, and checks of the
# record that every desktop's game must pass. Sourced through lib.sh.

# wait_for_line FILE PATTERN SECONDS: waits until a line of the file matches
# the extended regular expression.
wait_for_line() {
    local i
    for i in $(seq "$(($3 * 50))"); do
        if grep -qE "$2" "$1" 2>/dev/null; then
            return 0
        fi
        sleep 0.02
    done
    fail "no line matching '$2' in $1 after $3 s: $(tail -5 "$1" 2>/dev/null)"
}

# first_downs RECORD COUNT: the record's first COUNT key-down lines, once it
# holds that many (or what it holds after 10 s).
first_downs() {
    local got i
    for i in $(seq 500); do
        got=$(grep -E '^down ' "$1" | head -n "$2") || true
        [[ "$(grep -c . <<<"$got")" -ge "$2" ]] && break
        sleep 0.02
    done
    echo "$got"
}

# seen FIELD LINE: a value from a line that bomo-bot prints ("player=32").
seen() {
    sed -n "s/.*\\b$1=\\([a-z0-9]*\\).*/\\1/p" <<<"$2" | tail -1
}

# catch_first_frames COUNT START [ARGUMENT...]: the game started with the
# command START (start_game, start_wine_game) while the bot keeps its first
# COUNT frames in $FRAMES_DIR (frame-N.png) and tells what it saw in
# $FRAMES_LOG; the bot's own options, when there are any, in BOT_OPTIONS.
# Then the game is ended. Up to three starts, until the bot has seen the
# frame before the first tick, the layout as loaded. A test that looks at the
# window while the game runs defines `during_first_frames` (called once the
# bot has its frames, the game still running) and `after_first_frames`
# (called after the game has ended).
catch_first_frames() {
    local count=$1 attempt bot status
    shift
    FRAMES_DIR=$E2E_SHOTS/frames
    FRAMES_LOG=$E2E_SHOTS/frames.log
    for attempt in 1 2 3; do
        rm -rf "$FRAMES_DIR"
        mkdir -p "$FRAMES_DIR"
        # The bot looks for the window before the game has made it.
        spawn 40 "$BOMO_BOT" ${BOT_OPTIONS[@]+"${BOT_OPTIONS[@]}"} \
            --first-frames "$FRAMES_DIR" --count "$count" >"$FRAMES_LOG"
        bot=$LAST_PID
        "$@"
        status=0
        wait "$bot" || status=$?
        if declare -F during_first_frames >/dev/null; then
            during_first_frames
        fi
        kill "$GAME_PID" 2>/dev/null || true
        wait_game
        cat "$FRAMES_LOG" >&2
        [[ "$status" == 0 ]] || fail "the bot saw fewer than $count frames (status $status)"
        if declare -F after_first_frames >/dev/null; then
            after_first_frames
        fi
        if [[ "$(seen text "$(grep '^frame 0 ' "$FRAMES_LOG")")" == no ]]; then
            expect_layout_as_loaded
            return 0
        fi
        # Only when the bot was not scheduled during the whole first frame.
        note "attempt $attempt: the first frame went by unseen"
    done
    fail "three starts, and the frame before the first tick was never seen"
}

# expect_layout_as_loaded: the bot's first frame shows the player at the
# floor's left end, the dummy at 352 and the nose band at 133.
expect_layout_as_loaded() {
    local first
    first=$(grep '^frame 0 ' "$FRAMES_LOG")
    [[ "$(seen player "$first")" == 32 && "$(seen dummy "$first")" == 352 &&
        "$(seen nose "$first")" == 133 ]] ||
        fail "the first frame: expected player=32 dummy=352 nose=133, saw: $first"
}


# --- The record of a game ------------------------------------------------------

# event_lines FILE: the event lines (tick, down, up) of a record.
event_lines() {
    grep -E '^(tick|down|up)( |$)' "$1" || true
}

# call_lines FILE: the other lines, the calls the rules made (the first
# line, which names the record, is a comment).
call_lines() {
    grep -vE '^((tick|down|up)( |$)|#)' "$1" || true
}

# replays_the_same RECORD: the record's events fed to the Linux bomo-replay
# (BOMO_REPLAY) give the record's calls, byte for byte.
replays_the_same() {
    event_lines "$1" >"$E2E_TMP/events.txt"
    call_lines "$1" >"$E2E_TMP/calls.txt"
    timeout -s KILL 120 "$BOMO_REPLAY" --calls <"$E2E_TMP/events.txt" >"$E2E_TMP/replayed.txt" ||
        fail "bomo-replay failed on the record's events"
    if ! cmp -s "$E2E_TMP/calls.txt" "$E2E_TMP/replayed.txt"; then
        show_difference "$E2E_TMP/calls.txt" "$E2E_TMP/replayed.txt"
        fail "the replayed calls differ from the record's"
    fi
}

# A dummy's last pass as it drops off the floor's right end.
readonly DROP_LINE='^move bomo 384 175.9999999999975$'

# expect_a_played_game RECORD: the game walked, struck, landed a strike (the
# slide moves the nose at top 112), dropped the dummy, and ended with the
# box reading "SCORE 1".
expect_a_played_game() {
    local pattern
    for pattern in '^down 39 ' '^up 39 ' '^down (88|90) ' '^move kao [^ ]* 112$' \
        "$DROP_LINE" '^message GAME OVER\|SCORE 1$' '^end$'; do
        grep -qE "$pattern" "$1" || fail "the record has no line matching '$pattern'"
    done
}

# expect_knock_away_to_its_end RECORD OUT: what follows the last strike in the
# record (kept in OUT): the knock-away's 250 slide passes, the drop and the
# walk back, and after it no tick, only key-ups that came during it: a close
# request waiting when it ended was taken before the next tick.
expect_knock_away_to_its_end() {
    local strike slide after
    strike=$( (grep -nE '^down (88|90) ' "$1" || true) | tail -1 | cut -d: -f1)
    [[ -n "$strike" ]] || fail "the record has no strike"
    tail -n +"$((strike + 1))" "$1" >"$2"
    slide=$(grep -cE '^move kao [^ ]+ 112$' "$2" || true)
    [[ "$slide" == 250 ]] || fail "the knock-away made $slide slide passes, not 250"
    grep -qE "$DROP_LINE" "$2" || fail "the dummy did not drop"
    grep -q '^move hito ' "$2" || fail "the player did not walk back"
    after=$(event_lines "$2" | tr '\n' '|')
    [[ "$after" == "" || "$after" =~ ^(up [0-9]+ [0-9]+\|)+$ ]] ||
        fail "events after the knock-away: $after"
}
