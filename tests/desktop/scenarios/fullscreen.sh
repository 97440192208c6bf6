#!/usr/bin/env bash
# Alt+Enter switches the window to the full screen and back, while the game
# goes on. On the full screen the frame shows at the largest whole scale that
# fits, centred in a grey border (the table below, by the screen's size);
# Alt+Enter again gives back the 419 x 242 window at (111, 130), its size
# fixed and framed as before. The rules get the keys as any others (Alt 18
# and Return 13 with Shift 4, then their key-ups), the ticks go on
# throughout and the player still walks. Where a held key's repeats reach
# the rules, Alt and Return held down switch only once. --fullscreen at a
# scale one larger than the full screen's, wider than the screen, opens on
# the full screen, and Alt+Enter then gives the window at the scale asked
# for.
#
# Left alone, the dummy shoves the player off the floor after about 4.6 s:
# the switches and the walk, then the held switch, are each done in a game of
# their own, the pictures taken then are looked at afterwards. A game that
# ended before its part was done (a machine busy enough to take more than
# 4.6 s for it) tells nothing, and is played again, up to three times.
source "$(dirname "$0")/../launcher.sh"

desktop_ready
pointer_away

# The screen's size: the frame's scale and its top-left corner on the full
# screen; the scale asked for with --fullscreen and its window.
case $SCREEN_SIZE in
    1024x768) read -r full_scale full_x full_y asked_scale asked_window <<<"2 93 142 3 1257x726" ;;
    1600x1200) read -r full_scale full_x full_y asked_scale asked_window <<<"3 171 237 4 1676x968" ;;
    *) fail "no full-screen figures for a screen of $SCREEN_SIZE" ;;
esac
readonly WINDOW_PLACE="419x242 at (111, 130)" FULL_PLACE="$SCREEN_SIZE at (0, 0)"

record=$E2E_SHOTS/record.txt
held_record=$E2E_SHOTS/held-record.txt
full=$E2E_SHOTS/fullscreen.png
again=$E2E_SHOTS/window-again.png

# over RECORD: the game of the record has come to its end.
over() {
    grep -q '^message ' "$1"
}

# walked_in RECORD FROM: moves of the player to the right, on the floor, in
# the lines of the record from line FROM on.
walked_in() {
    tail -n +"$2" "$1" | awk '$1 == "move" && $2 == "hito" && $4 == 112 && $3 > 32 {n++}
        END {print n + 0}'
}

# switches_and_walk: to the full screen and back, the pictures of both, and
# the player walking afterwards. Returns 1 when the game was over too soon.
switches_and_walk() {
    launch_recorded_game "$record"
    id=$(window_named BOMO)
    wait_place "$id" "$WINDOW_PLACE" "at the start"
    extents=$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)
    give_focus "$id"
    ticks_go_on "$record" "in the window"

    # To the full screen.
    alt_enter
    wait_place "$id" "$FULL_PLACE" "after Alt+Enter"
    timeout -s KILL 5 xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
        fail "not full screen: $(xprop -id "$id" _NET_WM_STATE)"
    ticks_go_on "$record" "on the full screen"
    timeout -s KILL 10 "$IMPORT" -window root "png:$full"

    # Back to the window, its picture, and the player still walks there: a
    # held right arrow until the player has taken two steps, then its key-up.
    alt_enter
    wait_place "$id" "$WINDOW_PLACE" "after Alt+Enter again"
    ticks_go_on "$record" "in the window again"
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$again"
    local before i
    before=$(wc -l <"$record")
    give_focus "$id"
    timeout -s KILL 5 xdotool keydown Right
    for i in $(seq 100); do
        (($(walked_in "$record" "$before") >= 2)) && break
        over "$record" && break
        sleep 0.02
    done
    timeout -s KILL 5 xdotool keyup Right
    # Its key-up reaches the rules, unless the game was over first.
    for i in $(seq 250); do
        grep -q '^up 39 ' "$record" && break
        over "$record" && break
        sleep 0.02
    done
    if over "$record" && (($(walked_in "$record" "$before") < 2)); then
        kill "$GAME_PID"
        wait_game
        return 1
    fi
    (($(walked_in "$record" "$before") >= 2)) ||
        fail "the player did not walk after the switches: $(tail -n +"$before" "$record" |
            grep -m5 hito)"

    # The window as it was: its size fixed, its frame.
    for _ in $(seq 100); do
        timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS | grep -q 'maximum size: 419 by 242' &&
            [[ "$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)" == "$extents" ]] && break
        sleep 0.05
    done
    timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS | grep -q 'maximum size: 419 by 242' ||
        fail "no longer a fixed size: $(xprop -id "$id" WM_NORMAL_HINTS)"
    [[ "$(timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS)" == "$extents" ]] ||
        fail "the frame is not as it was: $(xprop -id "$id" _NET_FRAME_EXTENTS), before: $extents"
    kill "$GAME_PID"
    wait_game
}

# held_switch: Alt and Return held down past the keyboard's repeat delay:
# Return's repeated key-downs reach the rules, the window switches once.
# Returns 1 when the game was over too soon.
held_switch() {
    launch_recorded_game "$held_record"
    id=$(window_named BOMO)
    wait_place "$id" "$WINDOW_PLACE" "at the start"
    give_focus "$id"
    ticks_go_on "$held_record" "in the window"
    timeout -s KILL 5 xdotool keydown alt keydown Return
    sleep 1.2
    timeout -s KILL 5 xdotool keyup Return keyup alt
    wait_place "$id" "$FULL_PLACE" "after Alt+Enter held"
    # Alt's key-up: every key of the held switch has reached the rules.
    for _ in $(seq 100); do
        grep -q '^up 18 ' "$held_record" && break
        sleep 0.05
    done
    sleep 0.3
    [[ "$(client_place "$id")" == "$FULL_PLACE" ]] || fail "Alt+Enter held switched more than once"
    local ended=no
    over "$held_record" && ended=yes
    kill "$GAME_PID"
    wait_game
    [[ "$ended" == no ]]
}

# attempts WHAT FUNCTION: the function until it has a game that lasted.
attempts() {
    local try
    for try in 1 2 3; do
        "$2" && return 0
        note "$1: the game was over before its part was done (a busy machine); again"
    done
    fail "$1: three games were over before their part was done"
}

attempts "the switches and the walk" switches_and_walk
if [[ "${REPEATS_REACH_THE_RULES:-}" == yes ]]; then
    attempts "the held switch" held_switch
fi

# What the screen showed.
[[ "$(size_of "$full")" == "$SCREEN_SIZE" ]] || fail "the screen is $(size_of "$full")"
the_frame_at "$full" "$full_x" "$full_y" "$full_scale" "on the full screen"
in_the_border "$full" "$full_x" "$full_y" "$full_scale" "on the full screen"
[[ "$(size_of "$again")" == 419x242 ]] || fail "the window again is $(size_of "$again")"
the_frame_at "$again" 0 0 1 "in the window again"

# The keys, as the rules got them: the two switches, then in the other game
# the held switch with Return's repeats.
switch="down 18 4|down 13 4|up 13 4|up 18 0|"
keys=$(grep -E '^(down|up) ' "$record" | grep -vE '^(down|up) 39 ' | tr '\n' '|')
[[ "$keys" == "$switch$switch" ]] || fail "the keys of the switches: $keys"
if [[ "${REPEATS_REACH_THE_RULES:-}" == yes ]]; then
    held=$(grep -cE '^down 13 4$' "$held_record" || true)
    [[ "$held" -ge 2 ]] || fail "Return held for 1.2 s gave $held key-downs"
    repeats=$(printf 'down 13 4|%.0s' $(seq "$held"))
    keys=$(grep -E '^(down|up) ' "$held_record" | tr '\n' '|')
    [[ "$keys" == "down 18 4|${repeats}up 13 4|up 18 0|" ]] || fail "the keys of the held switch: $keys"
fi

# --fullscreen at the larger scale: the full screen from the start; Alt+Enter
# gives the window at that scale.
launch_game --fullscreen --scale "$asked_scale"
id=$(window_named BOMO)
wait_place "$id" "$FULL_PLACE" "with --fullscreen"
give_focus "$id"
timeout -s KILL 10 "$IMPORT" -window "$id" "png:$E2E_TMP/fullscreen-at-start.png"
alt_enter
wait_place "$id" "$asked_window at (111, 130)" "after Alt+Enter from --fullscreen"
kill "$GAME_PID"
wait_game
the_frame_at "$E2E_TMP/fullscreen-at-start.png" "$full_x" "$full_y" "$full_scale" "with --fullscreen"

echo "fullscreen: ok"
