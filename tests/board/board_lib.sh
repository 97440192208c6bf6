# Helpers of the board's process tests (sourced): boards started on free
# ports of 127.0.0.1 and stopped at the end, whatever happens.

boards=()
stop_boards() {
    local pid
    for pid in "${boards[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    boards=()
}

# start_board OUT_FILE ARGS...: starts bomo-board in the background on the
# port ARGS name (or a free one), waits for its address, which it puts into
# OUT_FILE's first line; the board's process id is in $board_pid.
start_board() {
    local out=$1
    shift
    : >"$out"
    "$board" "$@" >"$out" 2>&1 &
    board_pid=$!
    boards+=("$board_pid")
    local i
    for i in $(seq 100); do
        if grep -q '^http://' "$out"; then
            return 0
        fi
        if ! kill -0 "$board_pid" 2>/dev/null; then
            echo "FAILED: bomo-board did not start:" >&2
            cat "$out" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "FAILED: bomo-board did not start in 10 s" >&2
    return 1
}

address_of() { head -1 "$1"; }
port_of() { address_of "$1" | sed 's|.*:\([0-9]*\)/$|\1|'; }
