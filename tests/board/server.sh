#!/usr/bin/env bash
# server.sh BOARD: bomo-board over HTTP: it listens on 127.0.0.1 unless told,
# serves the page's folder and nothing outside it, answers refusals as one
# JSON line (a body over its bound, the sends a minute with Retry-After),
# drops a request too slow to arrive (one that stops, and one that trickles
# in a byte at a time, past its whole-request deadline, while others are
# answered), hides a game from the host's command
# line, and ends with status 0 on SIGTERM.
set -euo pipefail
board=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/board_lib.sh"
work=$(mktemp -d)
trap 'stop_boards; rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

mkdir -p "$work/page"
echo '<!doctype html><title>BOMO</title><p>the page' >"$work/page/index.html"
echo 'not for the web' >"$work/secret.txt"
start_board "$work/board.out" --data "$work/data" --port 0 --page "$work/page" --sends-per-minute 3 \
    --read-timeout 1
url=$(address_of "$work/board.out")
[[ $url == http://127.0.0.1:* ]] || fail "the board listens on $url"

# The page, and nothing outside its folder.
[[ $(curl -sf "$url") == *"the page"* ]] || fail "the page is not served at /"
code=$(curl -s --path-as-is -o /dev/null -w '%{http_code}' "${url}../secret.txt")
[[ $code == 400 || $code == 404 ]] || fail "a path out of the page's folder was answered $code"
answer=$(curl -s -w ' %{http_code} %{content_type}' "${url}api/nothing")
[[ $answer == '{"error":"not found"} 404 application/json' ]] || fail "an unknown path: $answer"

# A body over its bound: 413, in one line, before it is all read.
head -c $((9 * 1024 * 1024)) /dev/zero | tr '\0' ' ' >"$work/big.json"
answer=$(curl -s -w ' %{http_code}' -H 'Content-Type: application/json' --data-binary @"$work/big.json" \
    "${url}api/games")
[[ $answer == '{"error":"the game is too large to send"} 413' ]] || fail "a body over its bound: $answer"

# A game, then the sends a minute: three from one address, then 429 with
# Retry-After (a minute holds three: the next comes within 20 s).
link=$(cat "$here/../fixtures/links/short.code")
answer=$(curl -s -w ' %{http_code}' --data "{\"name\": \"Ann\", \"link\": \"$link\"}" "${url}api/games")
[[ $answer == *'"name":"Ann"'*' 201' ]] || fail "a game sent: $answer"
id=$(echo "$answer" | sed 's/.*"id":\([0-9]*\).*/\1/')
answer=$(curl -s -w ' %{http_code}' --data '{"name": "Ann"}' "${url}api/games")
[[ $answer == '{"error":"the body needs a link or a record, one of them"} 400' ]] || fail "no game: $answer"
curl -s -o /dev/null --data '{}' "${url}api/games"
curl -s -D "$work/headers" -o "$work/body" --data '{}' "${url}api/games"
grep -q '^HTTP/1.1 429' "$work/headers" || fail "the fourth send in a minute: $(head -1 "$work/headers")"
retry=$(sed -n 's/^Retry-After: \([0-9]*\).*/\1/p' "$work/headers")
[[ -n $retry && $retry -ge 1 && $retry -le 20 ]] || fail "Retry-After is '$retry'"
[[ $(cat "$work/body") == '{"error":"too many sends from this address; wait a little"}' ]] ||
    fail "429 says $(cat "$work/body")"

# A request that stops arriving is dropped after the read timeout (1 s here).
/usr/bin/python3 - "$(port_of "$work/board.out")" <<'PY' || fail "a slow request was not dropped"
import socket, sys, time
s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
s.sendall(b"POST /api/games HTTP/1.1\r\nHost: board\r\nContent-Length: 500\r\n\r\n{\"name\"")
s.settimeout(20)
start = time.monotonic()
while s.recv(4096):
    pass
waited = time.monotonic() - start
print(f"dropped after {waited:.1f} s")
sys.exit(0 if waited < 5 else 1)
PY

# A request that trickles in, a byte every 0.2 s (each well within the read
# timeout), is dropped at its deadline (2 s from its first byte here),
# whether its head or its body trickles; meanwhile another request is
# answered at once. A large game on a slow line (300 KiB at 100 KiB/s) has
# a second more for each 64 KiB and arrives.
start_board "$work/deadline.out" --data "$work/deadline-data" --port 0 --read-timeout 1 \
    --request-deadline 2
/usr/bin/python3 - "$(port_of "$work/deadline.out")" "$link" <<'PY' || fail "a trickled request was not dropped in time"
import socket, sys, time
port = int(sys.argv[1])
head = b"GET /api/board HTTP/1.1\r\nHost: board\r\nX-Padding: " + b"a" * 100 + b"\r\n\r\n"
body = b'{"name": "Ann", "link": "' + b"A" * 100 + b'"}'
posted = b"POST /api/games HTTP/1.1\r\nHost: board\r\nContent-Length: %d\r\n\r\n" % len(body)
failed = False
for case, sent_at_once, trickled in (("head", b"", head), ("body", posted, body)):
    s = socket.create_connection(("127.0.0.1", port))
    s.sendall(sent_at_once)
    s.settimeout(0.2)
    start = time.monotonic()
    dropped = None
    other = None
    for byte in trickled:
        if other is None and time.monotonic() - start > 1:
            # Another client, meanwhile.
            asked = time.monotonic()
            with socket.create_connection(("127.0.0.1", port)) as c:
                c.sendall(b"GET /api/board HTTP/1.1\r\nHost: board\r\nConnection: close\r\n\r\n")
                c.settimeout(10)
                answer = b""
                while chunk := c.recv(4096):
                    answer += chunk
            other = (answer.split(b"\r\n")[0], time.monotonic() - asked)
        # Any answer before the request is whole (a refusal, or the end of
        # the connection) is its drop.
        try:
            s.sendall(bytes([byte]))
            s.recv(4096)
        except socket.timeout:
            continue
        except OSError:
            pass
        dropped = time.monotonic() - start
        break
    s.close()
    print(f"{case}: dropped after {dropped} s; another request meanwhile: {other}")
    if dropped is None or not 1.8 <= dropped <= 6:
        failed = True
    if other is None or other[0] != b"HTTP/1.1 200 OK" or other[1] > 3:
        failed = True

# A game padded with spaces to 300 KiB, sent at about 100 KiB a second.
game = b'{"name": "Bea", "link": "%s"}' % sys.argv[2].encode()
game += b" " * (300 * 1024 - len(game))
s = socket.create_connection(("127.0.0.1", port))
s.sendall(b"POST /api/games HTTP/1.1\r\nHost: board\r\nContent-Length: %d\r\n\r\n" % len(game))
start = time.monotonic()
for at in range(0, len(game), 10 * 1024):
    s.sendall(game[at:at + 10 * 1024])
    time.sleep(0.1)
s.settimeout(20)
status = s.recv(4096).split(b"\r\n")[0]
print(f"300 KiB in {time.monotonic() - start:.1f} s: {status}")
if status != b"HTTP/1.1 201 Created":
    failed = True
sys.exit(1 if failed else 0)
PY

# A practice game: answered as one, with no rank, kept, and on neither
# board; the game at full pace there keeps its rank.
other=$(address_of "$work/deadline.out")
long=$(cat "$here/../fixtures/links/long.code")
answer=$(curl -s -w ' %{http_code}' --data "{\"name\": \"Cy\", \"link\": \"$long\", \"practice\": true}" \
    "${other}api/games")
[[ $answer == *'"practice":true'*' 201' && $answer == *'"rank":null'* ]] || fail "a practice game sent: ${answer: -200}"
practice_id=$(echo "$answer" | sed 's/.*"id":\([0-9]*\).*/\1/')
[[ $(curl -s "${other}api/games/$practice_id") == *'"name":"Cy","practice":true,"rank":null'* ]] ||
    fail "a practice game is not kept as one"
for period in all week; do
    answer=$(curl -s "${other}api/board?period=$period")
    [[ $answer == *'"name":"Bea"'* && $answer != *'"name":"Cy"'* ]] || fail "the $period board with a practice game: ${answer: -200}"
done

# Hidden from the host: off the board, and no longer served.
"$board" hide "$id" --data "$work/data" >/dev/null
[[ $(curl -s "${url}api/board") == '{"entries":[]}' ]] || fail "a hidden game is still on the board"
[[ $(curl -s -o /dev/null -w '%{http_code}' "${url}api/games/$id") == 404 ]] || fail "a hidden game is served"
if "$board" hide 999 --data "$work/data" 2>/dev/null; then
    fail "hiding a game that is not there succeeded"
fi

kill -TERM "$board_pid"
status=0
wait "$board_pid" || status=$?
[[ $status == 0 ]] || fail "bomo-board ended with $status on SIGTERM"
echo "bomo-board serves, refuses, drops and hides as it should"
