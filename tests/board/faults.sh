#!/usr/bin/env bash
# faults.sh BOARD LOAD sqlite|postgresql: games sent by many clients while
# the board is killed (SIGKILL) and started again, or (postgresql, under
# with_postgres.sh) while PostgreSQL is stopped and started again. After
# each, every game that was acknowledged is on the board under one ID, and
# no game is there twice (the store holds as many games as IDs were given).
set -euo pipefail
board=$1 load=$2 store=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/board_lib.sh"
work=$(mktemp -d)
trap 'stop_boards; rm -rf "$work"' EXIT

store_args=(--data "$work/data")
count_games() { /usr/bin/python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('select count(*) from games').fetchone()[0])" "$work/data/board.sqlite"; }
if [[ $store == postgresql ]]; then
    store_args=(--database "$BOMO_TEST_POSTGRES")
    count_games() { psql -qtA "$BOMO_TEST_POSTGRES" -c 'select count(*) from games'; }
fi

# The games acknowledged in LOG are on the board, each once.
check() {
    local log=$1 ids stored
    ids=$("$load" check --url "$(address_of "$work/board.out")" --log "$log")
    stored=$(count_games)
    if [[ $ids != "$stored" ]]; then
        echo "FAILED: $ids games acknowledged, $stored kept" >&2
        exit 1
    fi
    echo "$ids games acknowledged, each on the board once"
}

start_board "$work/board.out" "${store_args[@]}" --port 0 --sends-per-minute 1000000
port=$(port_of "$work/board.out")

if [[ $store == sqlite ]]; then
    # The board killed in the middle of the sends, and started again.
    "$load" send --url "http://127.0.0.1:$port/" --clients 16 --seconds 6 --log "$work/killed.log" >"$work/killed.txt" &
    sender=$!
    sleep 2
    kill -KILL "$board_pid"
    sleep 0.5
    start_board "$work/board.out" "${store_args[@]}" --port "$port" --sends-per-minute 1000000
    wait "$sender" || { cat "$work/killed.txt"; echo "FAILED: games were lost to the kill" >&2; exit 1; }
    cat "$work/killed.txt"
    check "$work/killed.log"
else
    # PostgreSQL stopped in the middle of the sends, and started again: the
    # board answers 503 meanwhile, and then takes games again by itself.
    "$load" send --url "http://127.0.0.1:$port/" --clients 16 --seconds 8 --log "$work/stopped.log" \
        >"$work/stopped.txt" &
    sender=$!
    sleep 2
    pg_stop fast
    sleep 2
    code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/api/board")
    pg_start
    wait "$sender" || { cat "$work/stopped.txt"; echo "FAILED: games were lost to the stop" >&2; exit 1; }
    cat "$work/stopped.txt"
    if [[ $code != 503 ]]; then
        echo "FAILED: with PostgreSQL stopped the board answered $code, not 503" >&2
        exit 1
    fi
    check "$work/stopped.log"
    # And when it crashes (stopped at once, as by a power cut).
    "$load" send --url "http://127.0.0.1:$port/" --clients 16 --seconds 6 --first 1000000 --log "$work/crashed.log" \
        >"$work/crashed.txt" &
    sender=$!
    sleep 2
    pg_stop immediate
    sleep 1
    pg_start
    wait "$sender" || { cat "$work/crashed.txt"; echo "FAILED: games were lost to the crash" >&2; exit 1; }
    cat "$work/crashed.txt"
    cat "$work/stopped.log" "$work/crashed.log" >"$work/both.log"
    check "$work/both.log"
fi
