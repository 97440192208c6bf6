# The game's windows on the X screen: found by name, their place and size,
# the frame drawn in them at a scale, the full screen and its border, a click
# on the close box. Sourced through lib.sh.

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
    local shown
    shown=$(timeout -s KILL 5 xwininfo -root -tree 2>/dev/null | grep -oE '"[^"]+": \(' |
        sed 's/: ($//' | sort -u | tr '\n' ' ') || true
    fail "no window called \"$name\" appeared (windows named: ${shown:-none})"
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

