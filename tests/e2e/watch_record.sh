#!/usr/bin/env bash
# A game played by the bot and recorded with --record, then watched with
# --watch in the real window: the watched game's own record (BOMO_TRACE while
# watching) is the record byte for byte, and its first and last frames are
# the played game's. At 8x the same game takes about an eighth of its time
# on the screen; Space holds the frame still; a record edited
# in one number stops at that line with status 1; a file that is not a
# record gets one line and status 2, and no window; a record that cannot be
# written (BOMO_TRACE=/dev/full) gets one line, and the game plays on.
source "$(dirname "$0")/../desktop/launcher.sh"

desktop_ready
pointer_away

record=$E2E_SHOTS/record.txt
bot_log=$E2E_SHOTS/bot.log
rm -f "$E2E_SHOTS"/*.png "$E2E_SHOTS"/*.txt

# press KEY...: keys to the window with the focus.
press() {
    timeout -s KILL 10 xdotool key "$@" || fail "xdotool key $* did not go through"
}

# box_and_frame WHAT: waits for the "GAME OVER" box, takes its picture and
# the game window's last frame behind it (WHAT-box.png, WHAT-last.png), then
# dismisses the box; the game ends.
box_and_frame() {
    local box game
    box=$(window_named "GAME OVER")
    game=$(window_named BOMO)
    shot "$box" "$E2E_SHOTS/$1-box.png"
    shot "$game" "$E2E_SHOTS/$1-last.png"
    dismiss_box "$box"
    wait_game
    [[ "$GAME_STATUS" == 0 ]] || fail "$1: exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
}

# box_over FILE: where the "GAME OVER" box covers the frame in the picture,
# WIDTHxHEIGHT+X+Y: the one solid black block (the game's black lines are
# too thin to stay when the black is worn away by 4 pixels from every side).
box_over() {
    local worn w h x y
    worn=$(timeout -s KILL 20 "$CONVERT" "$1" -alpha off -fill '#010101' -opaque white \
        -fill white -opaque black -fill black +opaque white -morphology Erode Square:4 \
        -format '%@' info:)
    IFS='x+' read -r w h x y <<<"$worn"
    echo "$((w + 8))x$((h + 8))+$((x - 4))+$((y - 4))"
}

# same_last_frame A B: the last frames behind the "GAME OVER" box are the
# same: the game's frame (the watched one has the strip under it, and its
# box stands lower over the taller window), both boxes' places painted over.
same_last_frame() {
    local name differ boxes=()
    for name in "$1" "$2"; do
        crop "$E2E_SHOTS/$name-last.png" 419x242+0+0 "$E2E_TMP/$name-frame.png"
        boxes+=("$(box_over "$E2E_TMP/$name-frame.png")")
    done
    note "the boxes over the frames of $1 and $2: ${boxes[*]}"
    for name in "$1" "$2"; do
        blank "$E2E_TMP/$name-frame.png" "${boxes[0]}" "$E2E_TMP/$name-frame.png"
        blank "$E2E_TMP/$name-frame.png" "${boxes[1]}" "$E2E_TMP/$name-frame.png"
    done
    differ=$(differing_pixels "$E2E_TMP/$1-frame.png" "$E2E_TMP/$2-frame.png")
    [[ "$differ" == 0 ]] || fail "the last frame of $2 differs from $1's in $differ pixels"
}

# --- A game played and recorded --------------------------------------------
# The bot has up to two games to reach a drop; the record is the game's.
for attempt in 1 2; do
    spawn "$BOT_LIMIT" "$BOMO_BOT" --drops 1 --seconds "$BOT_SECONDS" >"$bot_log"
    bot=$LAST_PID
    launch_game --record "$record"
    status=0
    wait "$bot" || status=$?
    [[ "$status" == 0 ]] && break
    note "attempt $attempt: the bot did not reach a drop (status $status): $(tail -1 "$bot_log")"
    kill "$GAME_PID" 2>/dev/null || true
    wait_game
    ((attempt < 2)) || fail "the bot did not reach a drop in two games"
done
box_and_frame played
expect_quiet_exit
[[ "$(head -1 "$record")" == "# BOMO record 1" ]] || fail "the record's first line: $(head -1 "$record")"
expect_a_played_game "$record"
replays_the_same "$record"
ticks=$(grep -c '^tick$' "$record")

# --- Watched at 1x: the same record, the same box, the same frames ----------
# The first frame, as the bot sees it when the watch starts: the layout as
# loaded, the stored first frame that a played game shows (first_frame.sh).
catch_first_frames 2 launch_game --watch "$record"
differ=$(differing_pixels "$FRAMES_DIR/frame-0.png" "$E2E_DIR/golden/first-frame.png")
[[ "$differ" == 0 ]] || fail "the watched game's first frame differs from a game's in $differ pixels"

watched_record=$E2E_SHOTS/watch-record.txt
export BOMO_TRACE=$watched_record
launch_game --watch "$record"
unset BOMO_TRACE
box_and_frame watched
expect_quiet_exit
if ! cmp -s "$record" "$watched_record"; then
    show_difference "$record" "$watched_record"
    fail "the watched game's record differs from the record it watched"
fi
differ=$(differing_pixels "$E2E_SHOTS/played-box.png" "$E2E_SHOTS/watched-box.png")
[[ "$differ" == 0 ]] || fail "the watched game's box differs from the played game's in $differ pixels"
same_last_frame played watched

# --- Watched at 8x: about an eighth of the time ----------------------------
# timed_watch KEY: the record watched, paused, taken back to its start
# (Home), set to the speed of the digit KEY and resumed; WATCH_MS is the time
# from the resume to the "GAME OVER" box, the whole game at either speed.
timed_watch() {
    local watched=$E2E_SHOTS/timed-$1.txt game start
    export BOMO_TRACE=$watched
    launch_game --watch "$record"
    unset BOMO_TRACE
    game=$(window_named BOMO)
    give_focus "$game"
    press space
    frame_held "$game" "paused"
    press Home "$1"
    start=$(date +%s%3N)
    press space
    window_named "GAME OVER" >/dev/null
    WATCH_MS=$(($(date +%s%3N) - start))
    box_and_frame "speed-$1"
    expect_quiet_exit
    cmp -s "$record" "$watched" || fail "watched at the speed of key $1, the watched game's record is not the record"
}

# frame_held ID WHAT: the window's picture stays the same for half a second.
frame_held() {
    local i
    for i in $(seq 40); do
        timeout -s KILL 10 "$IMPORT" -window "$1" "png:$E2E_TMP/held-1.png"
        sleep 0.5
        timeout -s KILL 10 "$IMPORT" -window "$1" "png:$E2E_TMP/held-2.png"
        [[ "$(differing_pixels "$E2E_TMP/held-1.png" "$E2E_TMP/held-2.png")" == 0 ]] && return 0
    done
    fail "$2: the frame went on changing"
}

# frames_go_on ID WHAT: the window's picture changes within a second (the
# nose bobs every tick).
frames_go_on() {
    local i
    timeout -s KILL 10 "$IMPORT" -window "$1" "png:$E2E_TMP/going-1.png"
    for i in $(seq 10); do
        sleep 0.1
        timeout -s KILL 10 "$IMPORT" -window "$1" "png:$E2E_TMP/going-2.png"
        (($(differing_pixels "$E2E_TMP/going-1.png" "$E2E_TMP/going-2.png") > 0)) && return 0
    done
    fail "$2: the frame stood still"
}

timed_watch 1
slow_ms=$WATCH_MS
note "1x: $slow_ms ms"
timed_watch 4
fast_ms=$WATCH_MS
note "8x: $fast_ms ms"
same_last_frame played speed-4
ratio=$(awk -v a="$slow_ms" -v b="$fast_ms" 'BEGIN {printf "%.2f", a / b}')
note "$ticks ticks: the same stretch took $slow_ms ms at 1x and $fast_ms ms at 8x, a ratio of $ratio"
awk -v r="$ratio" 'BEGIN {exit !(r >= 4 && r <= 12)}' ||
    fail "at 8x the game took $fast_ms ms against $slow_ms ms at 1x (ratio $ratio)"

# --- Space holds the frame still ---------------------------------------------
# The watched game's record is written whole when the record is opened and
# checked, before the first frame shows.
export BOMO_TRACE=$E2E_SHOTS/paused-record.txt
launch_game --watch "$record"
unset BOMO_TRACE
game=$(window_named BOMO)
give_focus "$game"
cmp -s "$record" "$E2E_SHOTS/paused-record.txt" ||
    fail "the watched game's record is not written whole when the watch opens"
frames_go_on "$game" "watching before the pause"
press space
sleep 0.5
shot "$game" "$E2E_SHOTS/paused-1.png"
sleep 1.5
shot "$game" "$E2E_SHOTS/paused-2.png"
differ=$(differing_pixels "$E2E_SHOTS/paused-1.png" "$E2E_SHOTS/paused-2.png")
[[ "$differ" == 0 ]] || fail "the frame changed in $differ pixels while paused"
press space
frames_go_on "$game" "watching after the pause"
press Escape
wait_game
expect_quiet_exit

# --- A record that stops in the middle of the game: its last frame, a box --
# Cut 40 ticks after the first drop: the score line reads "SCORE 1".
scored=$(grep -n -m 1 '^text 0 0 SCORE 1$' "$record" | cut -d: -f1)
cut_at=$(awk -v s="$scored" 'NR > s && $0 == "tick" { if (++n == 40) { print NR - 1; exit } }' "$record")
head -n "$cut_at" "$record" >"$E2E_SHOTS/stopped.txt"
launch_game --watch "$E2E_SHOTS/stopped.txt"
box=$(window_named "End of record")
game=$(window_named BOMO)
shot "$game" "$E2E_SHOTS/stopped-last.png"
timeout -s KILL 10 "$IMPORT" -window root "png:$E2E_SHOTS/stopped-screen.png"
crop "$E2E_SHOTS/stopped-last.png" "$TEXT_BOX" "$E2E_SHOTS/stopped-score-line.png"
reference_score_line "SCORE 1" "$E2E_TMP/reference-line-1.png"
differ=$(differing_pixels "$E2E_SHOTS/stopped-score-line.png" "$E2E_TMP/reference-line-1.png")
[[ "$differ" == 0 ]] || fail "behind the box, the score line differs from \"SCORE 1\" in $differ pixels"
dismiss_box "$box"
wait_game
expect_quiet_exit

# --- One number edited: stopped at that line, status 1 ---------------------
line=$(grep -n '^move bomo ' "$record" | sed -n 20p | cut -d: -f1)
awk -v n="$line" 'NR == n { $3 = $3 + 1 } { print }' "$record" >"$E2E_SHOTS/edited.txt"
launch_game --watch "$E2E_SHOTS/edited.txt"
wait_game
[[ "$GAME_STATUS" == 1 ]] || fail "an edited record: status $GAME_STATUS, not 1"
[[ "$(wc -l <"$E2E_TMP/game.err")" == 1 ]] || fail "an edited record: $(cat "$E2E_TMP/game.err")"
grep -qF "at line $line: the record has \"$(sed -n "${line}p" "$E2E_SHOTS/edited.txt")\", the game \"$(sed -n "${line}p" "$record")\"" \
    "$E2E_TMP/game.err" || fail "an edited record: $(cat "$E2E_TMP/game.err")"

# --- Files that are not records: one line, status 2, no window -------------
bad=$E2E_SHOTS/bad
mkdir -p "$bad"
head -c 4000 /bin/sh >"$bad/binary"
printf 'Shopping list\nbread\nmilk\n' >"$bad/another-text"
{ head -n 100 "$record" && printf 'move bo'; } >"$bad/cut"
printf '%s\n' '# BOMO record 1' tick 'jump 3' >"$bad/unknown-event"
truncate -s 65M "$bad/too-large"
for file in missing binary another-text cut unknown-event too-large; do
    launch_game --watch "$bad/$file"
    wait_game
    [[ "$GAME_STATUS" == 2 ]] || fail "$file: status $GAME_STATUS, not 2"
    [[ "$(wc -l <"$E2E_TMP/game.err")" == 1 && ! -s "$E2E_TMP/game.out" ]] ||
        fail "$file: $(cat "$E2E_TMP/game.err" "$E2E_TMP/game.out")"
    grep -qF "\"$bad/$file\"" "$E2E_TMP/game.err" || fail "$file: the line names no file: $(cat "$E2E_TMP/game.err")"
    note "$file: $(cat "$E2E_TMP/game.err")"
done
! timeout -s KILL 5 xwininfo -root -tree | grep -qF '"BOMO": (' || fail "a window is left open"

# --- A record that cannot be written: one line, and the game plays on -------
export BOMO_TRACE=/dev/full
launch_game
unset BOMO_TRACE
game=$(window_named BOMO)
wait_for_line "$E2E_TMP/game.err" 'cannot write the record to "/dev/full"' 20
# Plain pictures: a game in play never settles.
timeout -s KILL 10 "$IMPORT" -window "$game" "png:$E2E_SHOTS/full-1.png"
sleep 1
timeout -s KILL 10 "$IMPORT" -window "$game" "png:$E2E_SHOTS/full-2.png"
differ=$(differing_pixels "$E2E_SHOTS/full-1.png" "$E2E_SHOTS/full-2.png")
((differ > 0)) || fail "the game stood still after the record failed"
kill -TERM "$GAME_PID"
wait_game
[[ "$(wc -l <"$E2E_TMP/game.err")" == 1 ]] || fail "/dev/full: $(cat "$E2E_TMP/game.err")"
note "/dev/full: $(cat "$E2E_TMP/game.err")"

echo "watched record: ok, 1x $slow_ms ms, 8x $fast_ms ms: ratio $ratio"
