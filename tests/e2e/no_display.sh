#!/usr/bin/env bash
# Without a display the game says so in one line on stderr and exits 1,
# rather than running in a window nobody sees.
source "$(dirname "$0")/../desktop/lib.sh"

check_refusal() {
    local what=$1 status=0
    shift
    env "$@" timeout -s KILL 30 "$BOMO" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    [[ "$status" == 1 ]] || fail "$what: exit status $status, stderr: $(cat "$E2E_TMP/err")"
    [[ ! -s "$E2E_TMP/out" ]] || fail "$what: something on stdout: $(cat "$E2E_TMP/out")"
    [[ "$(wc -l <"$E2E_TMP/err")" == 1 ]] || fail "$what: stderr is not one line: $(cat "$E2E_TMP/err")"
    [[ "$(wc -c <"$E2E_TMP/err")" -le 120 ]] || fail "$what: a long line: $(cat "$E2E_TMP/err")"
    grep -q '^bomo: .*display' "$E2E_TMP/err" || fail "$what: $(cat "$E2E_TMP/err")"
    note "$what: $(cat "$E2E_TMP/err")"
}

check_refusal "no DISPLAY" -u DISPLAY -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY

# A display number with no server behind it.
number=4000
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
    number=$((number + 1))
done
check_refusal "no server on :$number" -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=":$number"

echo "no display: ok"
