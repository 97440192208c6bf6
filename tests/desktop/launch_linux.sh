# The Linux game on an X server of the test's own with openbox (see
# launcher.sh). From the test's environment: BOMO, MESSAGE_BOX_REFERENCE and
# SCORE_LINE_REFERENCE (the game's box and text code in programs of their
# own).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
: "${MESSAGE_BOX_REFERENCE:?MESSAGE_BOX_REFERENCE must name the reference box program}"
: "${SCORE_LINE_REFERENCE:?SCORE_LINE_REFERENCE must name the score line program}"

readonly BOT_SECONDS=45 BOT_LIMIT=60
readonly STORED_SCORE_LINE=$E2E_DIR/golden/score-line-0.png

desktop_ready() {
    SCREEN_SIZE=${1:-1024x768}
    E2E_SCREEN=${SCREEN_SIZE}x24 start_x openbox
}

pointer_away() {
    timeout -s KILL 5 xdotool mousemove --sync $((${SCREEN_SIZE%x*} - 4)) $((${SCREEN_SIZE#*x} - 8))
}

launch_game() {
    start_game "$@"
}

launch_recorded_game() {
    start_recorded_game "$@"
}

give_focus() {
    timeout -s KILL 10 xdotool windowfocus --sync "$1" || true
}

dismiss_box() {
    timeout -s KILL 5 xdotool key --window "$1" Return
    window_gone "$1"
}

start_reference_box() {
    spawn 60 "$MESSAGE_BOX_REFERENCE" "$@" 2>"$E2E_TMP/reference-box.err"
}

reference_score_line() {
    "$SCORE_LINE_REFERENCE" "$1" "$E2E_TMP/reference-line.png" || fail "no reference score line"
    crop "$E2E_TMP/reference-line.png" "$TEXT_BOX" "$2"
}
