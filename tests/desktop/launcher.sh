# The desktop a scenario plays on. A scenario (scenarios/*.sh) is written
# once; DESKTOP names the launcher that runs it on a platform:
#   linux   the Linux game in an X server of the test's own (launch_linux.sh)
#   wine    BOMO.exe under Wine, in the session tests/win32/run.sh made
#           (launch_wine.sh)
# A launcher defines:
#   desktop_ready [WIDTHxHEIGHT]   the screen with a window manager, at least
#                                  that size; SCREEN_SIZE is then its size
#   pointer_away                   the pointer where no window is
#   launch_game [ARGUMENT...]      the game in the background (GAME_PID)
#   launch_recorded_game RECORD [ARGUMENT...]
#   give_focus ID                  the keyboard focus to the window
#   dismiss_box ID                 Return in the message box; waits until it
#                                  has gone
#   start_reference_box TEXT TITLE a box of the platform's own, as the game's
#                                  looks (LAST_PID)
#   reference_score_line TEXT OUT  the score line's corner (TEXT_BOX) with the
#                                  text, as the game's own text code draws it
#   BOT_SECONDS, BOT_LIMIT         how long the bot plays, and its bound
# and what only some desktops show, for the scenarios to look at:
#   REPEATS_REACH_THE_RULES=yes    a held key's repeats are key-downs of the
#                                  rules (the held Alt+Enter test)
#   STORED_SCORE_LINE              the stored picture that the first score
#                                  line is held close to, where that font is
#                                  the one it was stored from
#   own_window_report FILE         (a function) what the platform itself
#                                  says of the game's window:
#                                  client=WIDTHxHEIGHT, client_origin=X,Y
: "${DESKTOP:?DESKTOP must name the desktop: linux or wine}"
case $DESKTOP in
    linux) source "$(dirname "${BASH_SOURCE[0]}")/launch_linux.sh" ;;
    wine) source "$(dirname "${BASH_SOURCE[0]}")/launch_wine.sh" ;;
    *)
        echo "no launcher for the desktop $DESKTOP" >&2
        exit 2
        ;;
esac
: "${BOMO_BOT:?BOMO_BOT must name the player bot}"
: "${BOMO_REPLAY:?BOMO_REPLAY must name the Linux bomo-replay}"

# reference_box TEXT FILE: a picture of a reference "GAME OVER" box with the
# text, which is then dismissed.
reference_box() {
    start_reference_box "$1" "GAME OVER"
    local pid=$LAST_PID box status=0
    if ! box=$(window_named "GAME OVER"); then
        local said
        said=$(cat "$E2E_TMP/reference-box.err" 2>/dev/null || true)
        if kill -0 "$pid" 2>/dev/null; then
            fail "the reference box never showed; its program still runs${said:+ and said: $said}"
        fi
        wait "$pid" || status=$?
        fail "the reference box never showed; its program ended with status $status${said:+ and said: $said}"
    fi
    shot "$box" "$2"
    dismiss_box "$box"
    wait "$pid" || status=$?
    [[ "$status" == 0 ]] || fail "the reference box ended with status $status"
}
