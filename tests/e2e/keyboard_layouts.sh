#!/usr/bin/env bash
# The keys that play are the keys marked so, on US, French, German and Dvorak
# keyboards (the X server's keymap set with setxkbmap): the key marked Z
# punches (90) and the key marked X kicks (88) wherever the layout puts them;
# the key at the US Z's place is the letter printed on it there; the digit
# row is digits (the watch's speed keys), though the French one gives signs
# first. Each key is typed by its place (an X keycode), as a keyboard of
# that layout sends it.
source "$(dirname "$0")/../desktop/lib.sh"

start_x openbox

# X keycodes of places on the keyboard (named by the US keys there).
readonly DIGIT_1=10 DIGIT_4=13 US_W=25 US_Y=29 US_Z=52 US_X=53 US_B=56 US_SLASH=61

# layout LAYOUT [VARIANT] then a table of KEYCODE NUMBER: the game, with the
# layout set, gives each key-down that number.
layout() {
    local name=$1 variant=$2
    shift 2
    timeout -s KILL 10 setxkbmap -layout "$name" ${variant:+-variant "$variant"} ||
        fail "setxkbmap $name $variant failed"
    local record=$E2E_SHOTS/record-$name${variant:+-$variant}.txt
    rm -f "$record"
    start_recorded_game "$record"
    local id
    id=$(window_named BOMO)
    timeout -s KILL 10 xdotool windowfocus --sync "$id" || true
    wait_for_line "$record" '^tick$' 10
    local expected=() keycode
    while (($# > 0)); do
        keycode=$1
        expected+=("down $2 0")
        shift 2
        timeout -s KILL 5 xdotool key "$keycode" || fail "xdotool key $keycode did not go through"
    done
    local got
    got=$(first_downs "$record" "${#expected[@]}")
    kill "$GAME_PID" 2>/dev/null || true
    wait_game
    local want
    want=$(printf '%s\n' "${expected[@]}")
    [[ "$got" == "$want" ]] ||
        fail "$name ${variant:-}: the keys gave $(tr '\n' '|' <<<"$got"), not $(tr '\n' '|' <<<"$want")"
    note "$name ${variant:-}: $(tr '\n' '|' <<<"$got")"
}

#      layout  variant   place      number  place    number  place   number  place     number
layout us      ""        "$US_Z"    90      "$US_X"  88      "$DIGIT_1" 49   "$DIGIT_4" 52
# French: Z on the US W, W on the US Z.
layout fr      ""        "$US_W"    90      "$US_X"  88      "$US_Z"  87     "$DIGIT_1" 49 "$DIGIT_4" 52
# German: Z on the US Y, Y on the US Z.
layout de      ""        "$US_Y"    90      "$US_X"  88      "$US_Z"  89     "$DIGIT_4" 52
# Dvorak: Z on the US slash, X on the US B; the US Z gives ";" (186).
layout us      dvorak    "$US_SLASH" 90     "$US_B"  88      "$US_Z"  186    "$DIGIT_4" 52

echo "keyboard layouts: ok"
