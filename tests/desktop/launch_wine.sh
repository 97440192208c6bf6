# BOMO.exe under Wine, in the session that tests/win32/run.sh made: its X
# server with openbox on a 1600 x 1200 screen and its Wine prefix (see
# launcher.sh and tests/win32/lib.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../win32/lib.sh"

readonly BOT_SECONDS=60 BOT_LIMIT=90
readonly REPEATS_REACH_THE_RULES=yes
SCREEN_SIZE=1600x1200

desktop_ready() {
    local width=${1:-0x0}
    ((${width%x*} <= 1600 && ${width#*x} <= 1200)) || fail "the session's screen is 1600x1200, not $1"
}

# pointer_away comes with tests/win32/lib.sh, and so does dismiss_box.

launch_game() {
    start_wine_game "$@"
}

launch_recorded_game() {
    start_recorded_wine_game "$@"
}

give_focus() {
    focus_on "$1"
}

start_reference_box() {
    spawn 60 wine "$WIN_PROGRAMS/bomo-message-box.exe" "$@" 2>"$E2E_TMP/reference-box.err"
}

reference_score_line() {
    wine_run 30 "$WIN_PROGRAMS/bomo-text-reference.exe" "$1" >"$E2E_TMP/reference.pbm" \
        2>"$E2E_TMP/reference.err" || fail "no reference score line: $(cat "$E2E_TMP/reference.err")"
    note "\"$1\" in the message font: $(cat "$E2E_TMP/reference.err")"
    timeout -s KILL 10 "$CONVERT" "$E2E_TMP/reference.pbm" "png:$2"
}

# own_window_report FILE: what Windows itself says of the game's window
# (client=WIDTHxHEIGHT, client_origin=X,Y).
own_window_report() {
    wine_run 60 "$WIN_PROGRAMS/bomo-window-report.exe" >"$1" || fail "no window: $(cat "$1")"
}
