# Shared helpers of the real-window tests: a private X server, the game's
# windows found by name, screenshots and their colours. Source it from a test
# script; BOMO (the program) and E2E_SHOTS (where screenshots go) come from
# the test's environment.

set -euo pipefail

readonly IMPORT=/usr/bin/import
readonly CONVERT=/usr/bin/convert
readonly COMPARE=/usr/bin/compare
readonly E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

: "${BOMO:?BOMO must name the game program}"
: "${E2E_SHOTS:?E2E_SHOTS must name the folder for screenshots}"
mkdir -p "$E2E_SHOTS"

E2E_TMP=$(mktemp -d)
_e2e_pids=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() {
    echo "# $*" >&2
}

# show_difference A B [LINES]: the first lines (20 unless told) of the
# difference between two files, on stderr, for the failure that follows to
# explain. Never fails: a bare `diff | head` would end the script under
# pipefail (diff says 1 when the files differ) before the failure is told.
show_difference() {
    { diff -- "$1" "$2" || true; } | head -n "${3:-20}" >&2
}

_e2e_cleanup() {
    local pid
    for pid in "${_e2e_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${_e2e_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap _e2e_cleanup EXIT

# Runs a command in the background, bounded by `timeout -s KILL`, and remembers
# it so that it is ended with the test. Its pid is in LAST_PID.
spawn() {
    local seconds=$1
    shift
    timeout -s KILL "$seconds" "$@" &
    LAST_PID=$!
    _e2e_pids+=("$LAST_PID")
}

# start_x [openbox]: an X server on a free display (DISPLAY is set to it),
# with the openbox window manager when asked. Its screen is 1024 x 768 unless
# E2E_SCREEN names another size (WIDTHxHEIGHTx24).
start_x() {
    local number_file=$E2E_TMP/display
    : >"$number_file"
    spawn 600 Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
        3>"$number_file" 2>"$E2E_TMP/xvfb.log"
    local i
    for i in $(seq 200); do
        if grep -q '^[0-9][0-9]*$' "$number_file"; then
            break
        fi
        sleep 0.05
    done
    grep -q '^[0-9][0-9]*$' "$number_file" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(head -1 "$number_file")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER || true
    note "X server on $DISPLAY"
    if [[ "${1:-}" == openbox ]]; then
        spawn 600 openbox --sm-disable --config-file "$E2E_DIR/openbox-rc.xml" \
            2>"$E2E_TMP/openbox.log"
        for i in $(seq 200); do
            if timeout -s KILL 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
                grep -q 'window id'; then
                return 0
            fi
            sleep 0.05
        done
        fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
    fi
}

# start_game [ARGUMENT...]: the game in the background; its pid is in
# GAME_PID, its output in $E2E_TMP/game.out and game.err.
start_game() {
    spawn 120 "$BOMO" "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err"
    GAME_PID=$LAST_PID
}

# wait_game: waits for the game to end; its exit status is in GAME_STATUS.
wait_game() {
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
}

# window_named NAME: the id of the window called NAME, once it is on the
# screen (waits up to 40 s). Found through the whole window tree, since some
# windows carry their name only as UTF8_STRING.
window_named() {
    local name=$1 id i
    for i in $(seq 400); do
        id=$(timeout -s KILL 5 xwininfo -root -tree 2>/dev/null |
            grep -F "\"$name\": (" | awk '{print $1; exit}') || true
        if [[ -n "$id" ]] &&
            timeout -s KILL 5 xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window called \"$name\" appeared"
}

# window_gone ID: waits until the window is no longer on the screen.
window_gone() {
    local i
    for i in $(seq 200); do
        if ! timeout -s KILL 5 xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            return 0
        fi
        sleep 0.1
    done
    fail "window $1 is still on the screen"
}

# xwin ID FIELD: a number that xwininfo reports for the window, e.g.
# "Absolute upper-left X".
xwin() {
    timeout -s KILL 5 xwininfo -id "$1" | sed -n "s/^ *$2: *\\(-\\?[0-9]*\\).*/\\1/p"
}

# shot ID FILE: a screenshot of the window's inside, taken again until two in
# a row agree, so that it shows what has been drawn rather than half of it.
shot() {
    local id=$1 file=$2 previous=$E2E_TMP/previous.png i
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$previous"
    for i in $(seq 30); do
        sleep 0.2
        timeout -s KILL 10 "$IMPORT" -window "$id" "png:$file"
        if [[ "$(differing_pixels "$previous" "$file")" == 0 ]]; then
            return 0
        fi
        cp "$file" "$previous"
    done
    fail "the picture of window $id does not settle"
}

# differing_pixels A B: how many pixels differ between two pictures of the
# same size.
differing_pixels() {
    local count
    count=$(timeout -s KILL 20 "$COMPARE" -metric AE "$1" "$2" null: 2>&1) || true
    echo "${count%% *}"
}

# size_of FILE: WIDTHxHEIGHT.
size_of() {
    timeout -s KILL 10 "$CONVERT" "$1" -format '%wx%h' info:-
}

# colours FILE GEOMETRY: the distinct colours (#RRGGBB) inside the part
# WIDTHxHEIGHT+X+Y of the picture.
colours() {
    timeout -s KILL 20 "$CONVERT" "$1" -alpha off -crop "$2" +repage -depth 8 \
        -format %c histogram:info:- | grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F | sort -u
}

# only_colour FILE GEOMETRY #RRGGBB WHAT: every pixel of the part has the colour.
only_colour() {
    local found
    found=$(colours "$1" "$2" | tr '\n' ' ')
    [[ "$found" == "$3 " ]] || fail "$4: expected only $3 in $2, found: $found"
}

# has_colour FILE GEOMETRY #RRGGBB WHAT: some pixel of the part has the colour.
has_colour() {
    colours "$1" "$2" | grep -qx "$3" || fail "$4: no $3 in $2"
}

# lacks_colour FILE GEOMETRY #RRGGBB WHAT: no pixel of the part has the colour.
lacks_colour() {
    if colours "$1" "$2" | grep -qx "$3"; then
        fail "$4: $3 found in $2"
    fi
}

# --- The game played through the bot ---------------------------------------

# The score line's corner of the client area: the part compared as text.
readonly TEXT_BOX=100x20+0+0

# start_traced_game TRACE [ARGUMENT...]: the game in the background, writing
# its trace.
start_traced_game() {
    export BOMO_TRACE=$1
    shift
    start_game "$@"
    unset BOMO_TRACE
}

# wait_for_line FILE PATTERN SECONDS: waits until a line of the file matches
# the extended regular expression.
wait_for_line() {
    local i
    for i in $(seq "$(($3 * 50))"); do
        if grep -qE "$2" "$1" 2>/dev/null; then
            return 0
        fi
        sleep 0.02
    done
    fail "no line matching '$2' in $1 after $3 s: $(tail -5 "$1" 2>/dev/null)"
}

# crop FILE GEOMETRY OUT: the part of a picture.
crop() {
    timeout -s KILL 20 "$CONVERT" "$1" -crop "$2" +repage "png:$3"
}

# blank FILE GEOMETRY OUT: the picture with the part painted white.
blank() {
    local size=${2%%+*} at=${2#*+}
    local x=${at%%+*} y=${at#*+}
    timeout -s KILL 20 "$CONVERT" "$1" -fill white -draw \
        "rectangle $x,$y $((x + ${size%x*} - 1)),$((y + ${size#*x} - 1))" "png:$3"
}

# ink_pixels FILE: how many black pixels the picture holds.
ink_pixels() {
    timeout -s KILL 20 "$CONVERT" "$1" -alpha off -depth 8 -format %c histogram:info:- |
        awk '/#000000/ {sub(":", "", $1); n += $1} END {print n + 0}'
}

# seen FIELD LINE: a value from a line that bomo-bot prints ("player=32").
seen() {
    sed -n "s/.*\\b$1=\\([a-z0-9]*\\).*/\\1/p" <<<"$2" | tail -1
}

# click_close_box ID: a click on the close box at the right end of the
# window's title bar.
click_close_box() {
    local right top
    read -r _ right top _ < <(timeout -s KILL 5 xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p') || true
    [[ -n "$top" ]] || fail "window $1 has no frame"
    local x=$(($(xwin "$1" "Absolute upper-left X") + 419 + right - top / 2))
    local y=$(($(xwin "$1" "Absolute upper-left Y") - top / 2))
    timeout -s KILL 5 xdotool mousemove --sync "$x" "$y" click 1
}

# --- The first frames, caught by the bot -----------------------------------

# catch_first_frames COUNT START [ARGUMENT...]: the game started with the
# command START (start_game, start_wine_game) while the bot keeps its first
# COUNT frames in $FRAMES_DIR (frame-N.png) and tells what it saw in
# $FRAMES_LOG; the bot's own options, when there are any, in BOT_OPTIONS.
# Then the game is ended. Up to three starts, until the bot has seen the
# frame before the first tick, the layout as loaded. A test that looks at the
# window while the game runs defines `during_first_frames` (called once the
# bot has its frames, the game still running) and `after_first_frames`
# (called after the game has ended).
catch_first_frames() {
    local count=$1 attempt bot status
    shift
    FRAMES_DIR=$E2E_SHOTS/frames
    FRAMES_LOG=$E2E_SHOTS/frames.log
    for attempt in 1 2 3; do
        rm -rf "$FRAMES_DIR"
        mkdir -p "$FRAMES_DIR"
        # The bot looks for the window before the game has made it.
        spawn 40 "$BOMO_BOT" ${BOT_OPTIONS[@]+"${BOT_OPTIONS[@]}"} \
            --first-frames "$FRAMES_DIR" --count "$count" >"$FRAMES_LOG"
        bot=$LAST_PID
        "$@"
        status=0
        wait "$bot" || status=$?
        if declare -F during_first_frames >/dev/null; then
            during_first_frames
        fi
        kill "$GAME_PID" 2>/dev/null || true
        wait_game
        cat "$FRAMES_LOG" >&2
        [[ "$status" == 0 ]] || fail "the bot saw fewer than $count frames (status $status)"
        if declare -F after_first_frames >/dev/null; then
            after_first_frames
        fi
        if [[ "$(seen text "$(grep '^frame 0 ' "$FRAMES_LOG")")" == no ]]; then
            expect_layout_as_loaded
            return 0
        fi
        # Only when the bot was not scheduled during the whole first frame.
        note "attempt $attempt: the first frame went by unseen"
    done
    fail "three starts, and the frame before the first tick was never seen"
}

# expect_layout_as_loaded: the bot's first frame shows the player at the
# floor's left end, the dummy at 352 and the nose band at 133.
expect_layout_as_loaded() {
    local first
    first=$(grep '^frame 0 ' "$FRAMES_LOG")
    [[ "$(seen player "$first")" == 32 && "$(seen dummy "$first")" == 352 &&
        "$(seen nose "$first")" == 133 ]] ||
        fail "the first frame: expected player=32 dummy=352 nose=133, saw: $first"
}

# enlarged_differs FILE GOLDEN SCALE: how many pixels of the picture differ from
# the stored 1x picture with every pixel made a SCALE x SCALE block.
enlarged_differs() {
    timeout -s KILL 20 "$CONVERT" "$2" -sample "$(($3 * 100))%" "png:$E2E_TMP/enlarged.png"
    differing_pixels "$1" "$E2E_TMP/enlarged.png"
}

# --- The window's place, the full screen, the ticks ------------------------

# client_place ID: "WIDTHxHEIGHT at (X, Y)" of the window's client area.
client_place() {
    echo "$(xwin "$1" Width)x$(xwin "$1" Height) at ($(xwin "$1" 'Absolute upper-left X'), $(xwin "$1" 'Absolute upper-left Y'))"
}

# wait_place ID PLACE WHAT: waits until the client area is there.
wait_place() {
    local i
    for i in $(seq 100); do
        [[ "$(client_place "$1")" == "$2" ]] && return 0
        sleep 0.05
    done
    fail "$3: the client area is $(client_place "$1"), not $2"
}

# wait_size ID WIDTHxHEIGHT WHAT: waits until the client area has the size.
wait_size() {
    local i
    for i in $(seq 100); do
        [[ "$(client_place "$1")" == "$2 at "* ]] && return 0
        sleep 0.05
    done
    fail "$3: the client area is $(client_place "$1"), not $2"
}

# alt_enter: Alt down, Return down, Return up, Alt up.
alt_enter() {
    timeout -s KILL 5 xdotool keydown alt keydown Return keyup Return keyup alt
}

# ticks_go_on TRACE WHAT: the trace gains ten ticks within a second.
ticks_go_on() {
    local before i now
    before=$(grep -c '^tick$' "$1" || true)
    for i in $(seq 50); do
        now=$(grep -c '^tick$' "$1" || true)
        ((now >= before + 10)) && return 0
        sleep 0.02
    done
    fail "$2: no ticks ($now after $before)"
}

# the_frame_at FILE X Y SCALE WHAT: the screenshot shows the game's frame at
# SCALE with its top-left corner at (X, Y): the floor, the white room around
# it and an empty row where the layout puts them, every pixel of the game a
# SCALE x SCALE block.
the_frame_at() {
    local file=$1 x=$2 y=$3 s=$4 what=$5
    local frame=$E2E_TMP/frame.png
    crop "$file" "$((419 * s))x$((242 * s))+$x+$y" "$frame"
    only_colour "$frame" "$((353 * s))x$((66 * s))+$((32 * s))+$((176 * s))" '#404000' \
        "$what: the floor"
    only_colour "$frame" "$((32 * s))x$((66 * s))+0+$((176 * s))" '#FFFFFF' \
        "$what: the gap left of the floor"
    only_colour "$frame" "$((34 * s))x$((66 * s))+$((385 * s))+$((176 * s))" '#FFFFFF' \
        "$what: the room right of the floor"
    only_colour "$frame" "$((419 * s))x$s+0+$((100 * s))" '#FFFFFF' "$what: row 100"
    timeout -s KILL 20 "$CONVERT" "$frame" -sample '419x242!' -sample "$((419 * s))x$((242 * s))!" \
        "png:$E2E_TMP/resampled.png"
    [[ "$(differing_pixels "$frame" "$E2E_TMP/resampled.png")" == 0 ]] ||
        fail "$what: the frame is not made of $s x $s blocks"
}

# in_the_border FILE X Y SCALE WHAT: on the full-screen picture, everything
# around the frame at SCALE with its top-left corner at (X, Y) is the border.
in_the_border() {
    local file=$1 x=$2 y=$3 s=$4 what=$5 size width height
    size=$(size_of "$file")
    width=${size%x*}
    height=${size#*x}
    local right=$((x + 419 * s)) bottom=$((y + 242 * s))
    only_colour "$file" "${width}x$y+0+0" '#808080' "$what: above the frame"
    only_colour "$file" "${width}x$((height - bottom))+0+$bottom" '#808080' "$what: below the frame"
    only_colour "$file" "${x}x$((242 * s))+0+$y" '#808080' "$what: left of the frame"
    only_colour "$file" "$((width - right))x$((242 * s))+$right+$y" '#808080' \
        "$what: right of the frame"
}

# --- The knock-away's time on the screen ------------------------------------

# knock_times LOG: from the bot's lines about play, the milliseconds of each
# knock-away that dropped no dummy (each is the same 250 slide passes), from
# the first frame of the slide to the first frame of the ticks that follow;
# one a line.
knock_times() {
    awk '
        { ms = $NF; sub("ms=", "", ms) }
        /^landed / { start = ms; dropped = 0; next }
        /^drop / { dropped = 1; next }
        /^knock-away over / { if (start != "" && !dropped) printf "%.1f\n", ms - start; start = "" }
    ' "$1"
}

# median: the median of the numbers on standard input, one a line.
median() {
    sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# same_pace_at_scales TIMES_1 TIMES_3: the knock-aways timed at scale 1 and
# at scale 3 (files of knock_times) take about half a second (250 passes,
# two moves each, at 1 ms a move), and their medians are within 10 %.
same_pace_at_scales() {
    local file at1 at3
    for file in "$1" "$2"; do
        [[ -s "$file" ]] || fail "no knock-away without a drop in $file"
    done
    note "scale 1: knock-aways of $(tr '\n' ' ' <"$1")ms; scale 3: $(tr '\n' ' ' <"$2")ms"
    at1=$(median <"$1")
    at3=$(median <"$2")
    awk -v t="$at1" 'BEGIN {exit !(t >= 400 && t <= 800)}' ||
        fail "a knock-away at scale 1 took $at1 ms, not about 500"
    awk -v a="$at1" -v b="$at3" 'BEGIN {d = b - a; if (d < 0) d = -d; exit !(d <= a / 10)}' ||
        fail "a knock-away took $at3 ms at scale 3 and $at1 ms at scale 1"
    echo "scaled knock-away: ok, $at1 ms at scale 1, $at3 ms at scale 3"
}
