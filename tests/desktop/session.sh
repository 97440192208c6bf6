# The X session of a real-window test: a private X server (and a window
# manager when asked), the processes the test starts in the background, ended
# with it, and the test's failure and notes. Sourced through lib.sh.

E2E_TMP=$(mktemp -d)
_session_pids=()
X_PIDS=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() {
    echo "# $*" >&2
}

# A command that fails where the test does not expect it ends the test (set
# -e): say which, so that no test ends without a word.
set -E
trap 'echo "FAIL: line $LINENO of ${BASH_SOURCE[0]##*/}: \"$BASH_COMMAND\" exited $?" >&2' ERR

# show_difference A B [LINES]: the first lines (20 unless told) of the
# difference between two files, on stderr, for the failure that follows to
# explain. Never fails: a bare `diff | head` would end the script under
# pipefail (diff says 1 when the files differ) before the failure is told.
show_difference() {
    { diff -- "$1" "$2" || true; } | head -n "${3:-20}" >&2
}

_end_session() {
    local pid
    for pid in "${_session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${_session_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap _end_session EXIT

# remember_pid PID: a process started in the background by other means than
# spawn, to be ended with the test as well.
remember_pid() {
    _session_pids+=("$1")
}

# Runs a command in the background, bounded by `timeout -s KILL`, and remembers
# it so that it is ended with the test. Its pid is in LAST_PID.
spawn() {
    local seconds=$1
    shift
    timeout -s KILL "$seconds" "$@" &
    LAST_PID=$!
    remember_pid "$LAST_PID"
}

# start_x [openbox]: an X server on a free display (DISPLAY is set to it),
# with the openbox window manager when asked. Its screen is 1024 x 768 unless
# E2E_SCREEN names another size (WIDTHxHEIGHTx24). X_PIDS holds the pids
# (under their timeouts) of the server, then of the window manager.
start_x() {
    local number_file=$E2E_TMP/display
    : >"$number_file"
    spawn 600 Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
        3>"$number_file" 2>"$E2E_TMP/xvfb.log"
    X_PIDS=("$LAST_PID")
    local i
    for i in $(seq 200); do
        if grep -q '^[0-9][0-9]*$' "$number_file"; then
            break
        fi
        sleep 0.05
    done
    grep -q '^[0-9][0-9]*$' "$number_file" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(head -1 "$number_file")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER || true
    note "X server on $DISPLAY"
    if [[ "${1:-}" == openbox ]]; then
        spawn 600 openbox --sm-disable --config-file "$E2E_DIR/openbox-rc.xml" \
            2>"$E2E_TMP/openbox.log"
        X_PIDS+=("$LAST_PID")
        for i in $(seq 200); do
            if timeout -s KILL 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
                grep -q 'window id'; then
                return 0
            fi
            sleep 0.05
        done
        fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    fi
}

# stop_x: ends the X server and the window manager of the last start_x.
stop_x() {
    kill "${X_PIDS[@]}" 2>/dev/null || true
    wait "${X_PIDS[@]}" 2>/dev/null || true
    X_PIDS=()
}

# start_game [ARGUMENT...]: the game in the background; its pid is in
# GAME_PID, its output in $E2E_TMP/game.out and game.err.
start_game() {
    spawn 120 "$BOMO" "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
}

# start_recorded_game RECORD [ARGUMENT...]: the game in the background, writing
# its record.
start_recorded_game() {
    export BOMO_TRACE=$1
    shift
    start_game "$@"
    unset BOMO_TRACE
}

# wait_game: waits for the game to end; its exit status is in GAME_STATUS.
wait_game() {
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
}

# expect_quiet_exit: the game ended with status 0 and wrote nothing on stderr.
expect_quiet_exit() {
    [[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
    [[ ! -s "$E2E_TMP/game.err" ]] || fail "stderr: $(cat "$E2E_TMP/game.err")"
}
