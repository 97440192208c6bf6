#!/usr/bin/env bash
# two_boards.sh BOARD LOAD (under with_postgres.sh): two board processes on
# one PostgreSQL take sends in turn and serve the same ranking; a game sent
# to one and then to the other is one entry.
set -euo pipefail
board=$1 load=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/board_lib.sh"
work=$(mktemp -d)
trap 'stop_boards; rm -rf "$work"' EXIT

start_board "$work/a.out" --database "$BOMO_TEST_POSTGRES" --port 0 --sends-per-minute 1000000
start_board "$work/b.out" --database "$BOMO_TEST_POSTGRES" --port 0 --sends-per-minute 1000000
a=$(address_of "$work/a.out")
b=$(address_of "$work/b.out")

"$load" send --url "$a" --url "$b" --clients 8 --seconds 3 --log "$work/sent.log"
# Every game is found through either board.
"$load" check --url "$a" --log "$work/sent.log" >/dev/null
"$load" check --url "$b" --log "$work/sent.log" >/dev/null

for query in "period=all&limit=100" "period=week&limit=100" "limit=5"; do
    from_a=$(curl -sf "${a}api/board?$query")
    from_b=$(curl -sf "${b}api/board?$query")
    if [[ $from_a != "$from_b" ]]; then
        echo "FAILED: the two boards rank differently for $query" >&2
        exit 1
    fi
    if [[ $from_a != '{"entries":[{'* ]]; then
        echo "FAILED: the board is empty for $query: $from_a" >&2
        exit 1
    fi
done

# One game sent to each in turn: one entry, first created then found.
game=$(head -1 "$work/sent.log")
link=$(echo "$game" | cut -d' ' -f4)
id=$(echo "$game" | cut -d' ' -f3)
for url in "$a" "$b"; do
    answer=$(curl -s -w ' %{http_code}' -H 'Content-Type: application/json' \
        --data "{\"name\": \"again\", \"link\": \"$link\"}" "${url}api/games")
    if [[ $answer != *"\"id\":$id,"*" 200" ]]; then
        echo "FAILED: the game sent again to $url is not entry $id: $answer" >&2
        exit 1
    fi
done
echo "two boards on one database rank alike; $(wc -l <"$work/sent.log") games sent to them in turn"
