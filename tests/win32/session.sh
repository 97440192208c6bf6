# A session for Windows programs under Wine, sourced by tests/win32/run.sh
# and bench/wine-tick-period: an X server of its own on a free display (a
# screen of 1600 x 1200), with
# openbox (tests/win32/openbox-rc.xml), and a fresh Wine prefix whose server
# runs until the session ends. Everything it starts is bounded by
# `timeout -s KILL` and ended, by its pid, when the sourcing script exits;
# the prefix (about 700 MB) is removed then.
#
#   source tests/win32/session.sh
#   start_wine_session          # sets DISPLAY and WINEPREFIX
# WINE_SESSION_SECONDS bounds the session (3600 unless set).

_session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_session_scratch=$(mktemp -d)
_session_pids=()
export WINEDEBUG=-all

_end_wine_session() {
    local status=$?
    if [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]]; then
        timeout -s KILL 30 wineserver -k 2>/dev/null || true
        timeout -s KILL 30 wineserver -w 2>/dev/null || true
    fi
    local pid
    for pid in "${_session_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${_session_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$_session_scratch"
    exit "$status"
}
trap _end_wine_session EXIT

_session_fail() {
    echo "wine session: $*" >&2
    exit 1
}

start_wine_session() {
    local seconds=${WINE_SESSION_SECONDS:-3600} i
    # The X server, on a free display.
    : >"$_session_scratch/display"
    # 1600 x 1200: room for the game's window at scale 3 at (111, 130).
    timeout -s KILL "$seconds" Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset \
        3>"$_session_scratch/display" 2>"$_session_scratch/xvfb.log" &
    _session_pids+=($!)
    for i in $(seq 200); do
        grep -q '^[0-9][0-9]*$' "$_session_scratch/display" && break
        sleep 0.05
    done
    grep -q '^[0-9][0-9]*$' "$_session_scratch/display" ||
        _session_fail "Xvfb did not start: $(cat "$_session_scratch/xvfb.log")"
    export DISPLAY=":$(head -1 "$_session_scratch/display")"
    unset WAYLAND_DISPLAY || true

    # Openbox: without a window manager, Wine's message box returns two
    # seconds after it is dismissed and a stray key-up follows.
    timeout -s KILL "$seconds" openbox --sm-disable --config-file "$_session_dir/openbox-rc.xml" \
        2>"$_session_scratch/openbox.log" &
    _session_pids+=($!)
    for i in $(seq 200); do
        timeout -s KILL 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            break
        sleep 0.05
    done
    timeout -s KILL 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        _session_fail "openbox did not start: $(cat "$_session_scratch/openbox.log")"
    echo "# X server on $DISPLAY with openbox"

    # The prefix. Its server is started first and kept running: the services
    # that the first program starts inherit its standard output, and a pipe
    # from that program would never close.
    local started
    started=$(date +%s%N)
    export WINEPREFIX=$_session_scratch/prefix
    mkdir -p "$WINEPREFIX"
    timeout -s KILL 30 wineserver -p
    timeout -s KILL 300 wineboot -i >"$_session_scratch/wineboot.log" 2>&1 ||
        _session_fail "cannot make the Wine prefix: $(cat "$_session_scratch/wineboot.log")"
    echo "# Wine prefix made in $((($(date +%s%N) - started) / 1000000)) ms"
}
