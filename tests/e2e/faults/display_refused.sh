#!/usr/bin/env bash
# A display that is there but refuses the game (it wants a key the game does
# not have): the game exits 1 with nothing on stdout and its own line last
# on stderr. The X library prints the server's reason before it, a line the
# game cannot keep back (it writes straight to the error stream); nothing
# else may appear. (No DISPLAY at all, and a display that nobody serves, are
# tested in no_display.sh.)
source "$(dirname "$0")/../../desktop/lib.sh"

# An X server that lets in only clients with its key.
keys=$E2E_TMP/server-keys
key=$(mcookie)
timeout -s KILL 5 xauth -q -f "$keys" add :0 . "$key"
number_file=$E2E_TMP/display
: >"$number_file"
spawn 120 Xvfb -displayfd 3 -auth "$keys" -nolisten tcp -screen 0 640x480x24 \
    3>"$number_file" 2>"$E2E_TMP/xvfb.log"
for i in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$number_file" && break
    sleep 0.05
done
number=$(head -1 "$number_file")
[[ "$number" =~ ^[0-9]+$ ]] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"

# The server is up and does let in a client with the key...
timeout -s KILL 5 xauth -q -f "$keys" add ":$number" . "$key"
XAUTHORITY=$keys timeout -s KILL 5 xwininfo -root -display ":$number" >/dev/null ||
    fail "the server does not let in a client with its key"

# ...but not the game, which has none.
: >"$E2E_TMP/no-keys"
status=0
env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=":$number" XAUTHORITY="$E2E_TMP/no-keys" \
    timeout -s KILL 30 "$BOMO" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
note "stderr: $(tr '\n' '|' <"$E2E_TMP/err")"
[[ "$status" == 1 ]] || fail "exit status $status, stderr: $(cat "$E2E_TMP/err")"
[[ ! -s "$E2E_TMP/out" ]] || fail "something on stdout: $(cat "$E2E_TMP/out")"
[[ "$(tail -1 "$E2E_TMP/err")" == "bomo: cannot open the display \":$number\"" ]] ||
    fail "the last line on stderr: $(tail -1 "$E2E_TMP/err")"
[[ "$(grep -c '^bomo: ' "$E2E_TMP/err")" == 1 ]] || fail "more than one line of the game's own"
# What comes before the game's line: the X library's copy of the server's
# reason, which it follows with an empty line.
grep -v '^bomo: ' "$E2E_TMP/err" | grep -v '^$' >"$E2E_TMP/library" || true
if [[ -s "$E2E_TMP/library" ]]; then
    [[ "$(wc -l <"$E2E_TMP/library")" == 1 ]] && grep -qi 'authori' "$E2E_TMP/library" ||
        fail "more on stderr than the server's reason and the game's line: $(cat "$E2E_TMP/err")"
fi

echo "display refused: ok"
