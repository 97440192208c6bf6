# Shared helpers of the Windows tests, on top of the real-window tests' own
# (tests/desktop/lib.sh): the programs under Wine. run.sh gives every test the X
# server (DISPLAY), the Wine prefix (WINEPREFIX) with its server running, and
# where the programs are:
#   BOMO_EXE       BOMO.exe
#   WIN_PROGRAMS   the folder of the small Windows programs of these tests
#   WIN_BUILD      the cross build (BOMO.exe, bomo-replay.exe, assets/)
#   HOST_BUILD     the Linux build (bomo-replay, bomo-bot, bomo-picture-dump)
#   WINE_SHOTS     where this test keeps its pictures and records
: "${BOMO_EXE:?BOMO_EXE must name BOMO.exe}"
: "${WIN_PROGRAMS:?WIN_PROGRAMS must name the folder of the test programs}"
: "${WIN_BUILD:?WIN_BUILD must name the cross build}"
: "${HOST_BUILD:?HOST_BUILD must name the Linux build}"
: "${WINE_SHOTS:?WINE_SHOTS must name the folder for pictures}"
: "${WINEPREFIX:?WINEPREFIX must name the Wine prefix}"
: "${DISPLAY:?DISPLAY must name the X server}"
export WINEDEBUG=-all
# The record's events are replayed by the Linux bomo-replay.
export BOMO=$BOMO_EXE E2E_SHOTS=$WINE_SHOTS BOMO_REPLAY=$HOST_BUILD/bomo-replay
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/lib.sh"

readonly BOMO_BOT=$HOST_BUILD/tests/e2e/bot/bomo-bot
readonly WIN_REPLAY=$WIN_BUILD/bomo-replay.exe

# wine_path FILE: the file's name as a Windows program sees it (drive Z: is
# the root of the Linux file system).
wine_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# start_wine_game [ARGUMENT...]: BOMO.exe under Wine in the background; its
# pid is in GAME_PID, its output in $E2E_TMP/game.out and game.err.
start_wine_game() {
    spawn 120 wine "$BOMO_EXE" "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
}

# start_recorded_wine_game RECORD [ARGUMENT...]: the same, writing its record to
# the file.
start_recorded_wine_game() {
    export BOMO_TRACE
    BOMO_TRACE=$(wine_path "$1")
    shift
    start_wine_game "$@"
    unset BOMO_TRACE
}

# wine_run SECONDS PROGRAM [ARGUMENT...]: a Windows program run to its end,
# bounded; its status is the function's.
wine_run() {
    local seconds=$1
    shift
    timeout -s KILL "$seconds" wine "$@"
}

# pointer_away: the pointer where no window is: a button under it is drawn
# highlighted.
pointer_away() {
    # Without --sync, which would wait for ever for a pointer already there.
    timeout -s KILL 5 xdotool mousemove 1590 1190
}

# focus_on ID: waits until the window has the keyboard focus, so that the
# keys sent next reach it. A program under Wine takes the focus itself once
# it has read the window manager's offer, which on a busy machine can come
# after its window is on the screen; the offer is made again now and then.
focus_on() {
    local want=$(($1)) i
    for i in $(seq 100); do
        [[ "$(timeout -s KILL 5 xdotool getwindowfocus 2>/dev/null || true)" == "$want" ]] &&
            return 0
        if ((i % 10 == 1)); then
            timeout -s KILL 5 xdotool windowactivate "$1" 2>/dev/null || true
        fi
        sleep 0.1
    done
    fail "window $1 never got the keyboard focus (it is with $(xdotool getwindowfocus 2>&1))"
}

# dismiss_box ID: Return in the box, once the box has the keyboard focus;
# waits until the box is gone.
dismiss_box() {
    focus_on "$1"
    timeout -s KILL 5 xdotool key Return
    window_gone "$1"
}

