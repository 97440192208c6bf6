#!/usr/bin/env bash
# Games on the real window one after another for BOMO_SOAK_SECONDS (600
# unless told): games left alone, games of random keys, games played by
# bomo-bot when it is built, games ended by the window manager's close and by
# SIGTERM or SIGINT. Every game must end with status 0 and nothing on stderr,
# and its peak resident memory must stay within 1 MiB of the first game's.
# The random play follows BOMO_SOAK_SEED (1 unless told).
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"

readonly SOAK_SECONDS=${BOMO_SOAK_SECONDS:-600}
readonly SEED=${BOMO_SOAK_SEED:-1}
readonly SLACK_KB=1024
[[ "$SOAK_SECONDS" =~ ^[0-9]+$ ]] || fail "BOMO_SOAK_SECONDS must be a number of seconds"
RANDOM=$SEED

kinds=(idle random close bot random term idle random int)
if [[ -z "${BOMO_BOT:-}" || ! -x "${BOMO_BOT:-}" ]]; then
    note "no bomo-bot: its games are left out"
    kinds=(idle random close random term idle random int)
fi

# resident_kb PID: the resident memory of a process now, in KiB.
resident_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}

# fresh_x: an X server with openbox, in place of the one before. start_x
# gives its servers 600 s, so the soak moves to a new one well before that,
# between games.
readonly X_SECONDS=480
x_started=0
fresh_x() {
    if ((${#X_PIDS[@]} > 0)); then
        note "the X server's resident memory (KiB): at its start $xvfb_start_kb," \
            "after $((SECONDS - x_started)) s $(resident_kb "$xvfb")"
        stop_x
    fi
    start_x openbox
    timeout -s KILL 5 xdotool mousemove --sync 1020 760
    xvfb=$(pgrep -P "${X_PIDS[0]}" | head -1)
    xvfb_start_kb=$(resident_kb "$xvfb")
    x_started=$SECONDS
}

# soak_process: the game itself, under the timeout and /usr/bin/time.
soak_process() {
    local time_pid pid i
    for i in $(seq 100); do
        time_pid=$(pgrep -P "$GAME_PID" | head -1) || true
        if [[ -n "$time_pid" ]]; then
            pid=$(pgrep -P "$time_pid" | head -1) || true
            if [[ -n "$pid" ]]; then
                echo "$pid"
                return 0
            fi
        fi
        sleep 0.05
    done
    fail "game $games: its process did not start"
}

box_open() {
    timeout -s KILL 5 xwininfo -root -tree | grep -F '"GAME OVER": (' >/dev/null
}

# random_play SECONDS: random taps of Z and X, the arrows held a while, and
# pauses, until the time is up or the game shows its box. The right arrow
# is held more often than the left, so that the player meets the dummy.
random_play() {
    local until=$((SECONDS + $1))
    while ((SECONDS < until)) && game_running && ! box_open; do
        case $((RANDOM % 6)) in
            0) timeout -s KILL 5 xdotool key z ;;
            1) timeout -s KILL 5 xdotool key x ;;
            2 | 3)
                timeout -s KILL 5 xdotool keydown Right
                sleep "0.$((RANDOM % 30 + 1))"
                timeout -s KILL 5 xdotool keyup Right
                ;;
            4)
                timeout -s KILL 5 xdotool keydown Left
                sleep "0.$((RANDOM % 20 + 1))"
                timeout -s KILL 5 xdotool keyup Left
                ;;
            5) sleep "0.$((RANDOM % 30 + 1))" ;;
        esac
    done
}

# soak_fail WHAT: keeps what tells about the failed game (its record, the
# bot's log, a picture of the screen) in the screenshots' folder, and fails.
soak_fail() {
    cp "$RECORD" "$E2E_SHOTS/failed-game-record.txt" 2>/dev/null || true
    cp "$E2E_TMP/bot.log" "$E2E_SHOTS/failed-game-bot.log" 2>/dev/null || true
    timeout -s KILL 10 "$IMPORT" -window root "png:$E2E_SHOTS/failed-game-screen.png" || true
    note "the failed game's last record lines: $(tail -4 "$RECORD" | tr '\n' '|')"
    note "keys down in its record: $(unbalanced_keys "$RECORD" | tr '\n' '|')"
    fail "game $games ($kind, seed $SEED): $*"
}

# end_with_box: waits for the box and dismisses it, with Return or Escape.
end_with_box() {
    local box i keys=(Return Escape)
    for i in $(seq 400); do
        box=$(timeout -s KILL 5 xwininfo -root -tree | grep -F '"GAME OVER": (' |
            awk '{print $1; exit}') || true
        if [[ -n "$box" ]] &&
            timeout -s KILL 5 xwininfo -id "$box" 2>/dev/null | grep 'Map State: IsViewable' >/dev/null; then
            timeout -s KILL 5 xdotool key --window "$box" "${keys[RANDOM % 2]}" && return 0
        fi
        game_running || soak_fail "the game ended before its box was dismissed"
        sleep 0.1
    done
    soak_fail "no box 40 s after the play"
}

# end_now HOW: ends a game in play, or dismisses its box if it has come.
end_now() {
    if box_open; then
        end_with_box
        return
    fi
    case $1 in
        close)
            timeout -s KILL 10 xdotool windowactivate --sync "$id" || true
            timeout -s KILL 5 xdotool key --clearmodifiers alt+F4
            ;;
        TERM | INT) kill "-$1" "$(soak_process)" ;;
    esac
}

games=0
: >"$E2E_SHOTS/games.txt"
first_kb=
last_kb=
min_kb=
max_kb=
declare -A played=()
start=$SECONDS
note "soak of $SOAK_SECONDS s, seed $SEED"
fresh_x

while ((SECONDS - start < SOAK_SECONDS)); do
    ((SECONDS - x_started < X_SECONDS)) || fresh_x
    kind=${kinds[games % ${#kinds[@]}]}
    games=$((games + 1))
    mem=$E2E_TMP/memory
    rm -f "$mem"
    bot=
    if [[ "$kind" == bot ]]; then
        spawn 60 "$BOMO_BOT" --drops 1 --seconds 45 >"$E2E_TMP/bot.log"
        bot=$LAST_PID
    fi
    : >"$RECORD"
    spawn 120 /usr/bin/time -f %M -o "$mem" env BOMO_TRACE="$RECORD" "$BOMO" \
        >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
    id=$(window_named BOMO)

    case $kind in
        idle) end_with_box ;;
        random)
            random_play 30
            end_with_box
            ;;
        bot)
            bot_status=0
            wait "$bot" || bot_status=$?
            ((bot_status == 0)) || note "game $games: bomo-bot did not reach its drop: $(tail -1 "$E2E_TMP/bot.log")"
            end_with_box
            ;;
        close)
            random_play 1
            end_now close
            ;;
        term)
            random_play 1
            end_now TERM
            ;;
        int)
            random_play 1
            end_now INT
            ;;
    esac
    wait_game
    [[ "$GAME_STATUS" == 0 ]] ||
        soak_fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err" "$mem" 2>/dev/null)"
    [[ ! -s "$E2E_TMP/game.err" ]] || soak_fail "stderr: $(cat "$E2E_TMP/game.err")"
    window_gone "$id"

    kb=$(tail -1 "$mem")
    [[ "$kb" =~ ^[0-9]+$ ]] || soak_fail "no memory figure: $(cat "$mem")"
    first_kb=${first_kb:-$kb}
    last_kb=$kb
    ((min_kb = ${min_kb:-$kb} < kb ? ${min_kb:-$kb} : kb))
    ((max_kb = ${max_kb:-$kb} > kb ? ${max_kb:-$kb} : kb))
    played[$kind]=$((${played[$kind]:-0} + 1))
    echo "game $games $kind: status $GAME_STATUS, $(grep -c '^tick$' "$RECORD") ticks," \
        "$(grep -cE '^(down|up) ' "$RECORD") key events," \
        "$(tail -3 "$RECORD" | grep -o 'SCORE [0-9]*' | tail -1), peak $kb KiB" >>"$E2E_SHOTS/games.txt"
    ((kb <= first_kb + SLACK_KB && kb >= first_kb - SLACK_KB)) ||
        soak_fail "peak resident memory $kb KiB, the first game's $first_kb KiB"
done

summary=""
for kind in "${!played[@]}"; do
    summary+=" $kind ${played[$kind]},"
done
note "games played: $games in $((SECONDS - start)) s:${summary%,}"
note "peak resident memory (KiB): first game $first_kb, last game $last_kb, least $min_kb, most $max_kb"
note "the X server's resident memory (KiB): at its start $xvfb_start_kb," \
    "after $((SECONDS - x_started)) s $(resident_kb "$xvfb")"
echo "soak: ok, $games games"
