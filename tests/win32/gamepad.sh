#!/usr/bin/env bash
# Gamepads under Wine, through the XInput that BOMO.exe loads from the
# system folder. With no pad nothing changes. Then a stand-in XInput (bomo-fake-xinput.dll, put in the
# prefix's system folder as xinput1_4.dll for this test alone) gives one pad
# that the test plugs in, presses and unplugs while the game runs. The
# d-pad, the stick past half of its travel and the face buttons give the
# keyboard's key events, once each, Shift 0; a pad unplugged holding ← gives
# ←'s key-up; a pad plugged in again is found within about a second; Start
# closes the "GAME OVER" box and the game ends with status 0. (← is used to
# walk: the player stays at the floor's left end, so that the game lasts its
# 4.6 s.)
source "$(dirname "$0")/lib.sh"
pointer_away

# No pad, with the system's own XInput (Wine's, which finds none here):
# loaded from the system folder, and nothing changes: no key reaches the
# rules and nothing is said, over a second and a half of ticks (in which
# every absent pad is looked for again).
record=$WINE_SHOTS/no-pad-record.txt
export WINEDEBUG=-all,+loaddll
start_recorded_wine_game "$record"
export WINEDEBUG=-all
focus_on "$(window_named BOMO)"
wait_for_line "$record" '^tick$' 10
for _ in $(seq 150); do
    [[ "$(grep -c '^tick$' "$record")" -ge 100 ]] && break
    sleep 0.05
done
kill "$GAME_PID"
wait_game || true
[[ "$(grep -c '^tick$' "$record")" -ge 100 ]] || fail "no pad: $(grep -c '^tick$' "$record") ticks"
! grep -qE '^(down|up) ' "$record" || fail "no pad, yet keys: $(grep -E '^(down|up) ' "$record")"
grep -qiF 'Loaded L"C:\\windows\\system32\\xinput1_4.dll"' "$E2E_TMP/game.err" ||
    fail "xinput1_4.dll was not loaded from the system folder: $(grep -i xinput "$E2E_TMP/game.err")"
others=$(grep -v ':trace:loaddll:' "$E2E_TMP/game.err" || true)
[[ -z "$others" ]] || fail "no pad: the game said $others"

system=$WINEPREFIX/drive_c/windows/system32
saved=$E2E_TMP/xinput1_4.dll.saved
cp "$system/xinput1_4.dll" "$saved"
# The system's own XInput back when the test ends, however it ends, and then
# the session's own ending (which this trap would otherwise replace).
restore_xinput() {
    cp "$saved" "$system/xinput1_4.dll"
    _end_session
}
trap restore_xinput EXIT
cp "$WIN_PROGRAMS/bomo-fake-xinput.dll" "$system/xinput1_4.dll"
export WINEDLLOVERRIDES="xinput1_4=n"
pad=$E2E_TMP/pad.txt
export BOMO_FAKE_PAD
BOMO_FAKE_PAD=$(wine_path "$pad")

# set_pad PLUGGED BUTTONS X: the pad as XInput will give it next.
set_pad() {
    echo "$1 $2 $3" >"$pad.new"
    mv "$pad.new" "$pad"
}
keys() {
    grep -E '^(down|up) ' "$record" | tr '\n' '|'
}
# expect_keys KEYS: waits until the record's keys are these (| after each).
expect_keys() {
    local i
    for i in $(seq 250); do
        [[ "$(keys)" == "$1" ]] && return 0
        sleep 0.02
    done
    fail "keys: $(keys), not $1"
}

set_pad 1 0 0
record=$WINE_SHOTS/record.txt
start_recorded_wine_game "$record"
id=$(window_named BOMO)
focus_on "$id"
wait_for_line "$record" '^tick$' 10

# The d-pad's left (4), the stick left past half (-16384 of 32767) and
# eased back to -0.35 (held still), then to -0.25 (let go); A (0x1000) and
# X (0x4000) together punch once; B (0x2000) kicks.
set_pad 1 4 0
expect_keys "down 37 0|"
set_pad 1 0 0
expect_keys "down 37 0|up 37 0|"
set_pad 1 0 -16384
expect_keys "down 37 0|up 37 0|down 37 0|"
set_pad 1 0 -11469
sleep 0.2
set_pad 1 0 -8192
expect_keys "down 37 0|up 37 0|down 37 0|up 37 0|"
set_pad 1 $((0x5000)) 0
expect_keys "down 37 0|up 37 0|down 37 0|up 37 0|down 90 0|"
set_pad 1 $((0x2000)) 0
expect_keys "down 37 0|up 37 0|down 37 0|up 37 0|down 90 0|up 90 0|down 88 0|"
set_pad 1 0 0
so_far="down 37 0|up 37 0|down 37 0|up 37 0|down 90 0|up 90 0|down 88 0|up 88 0|"
expect_keys "$so_far"

# Unplugged holding ←: its key-up. Plugged in again holding it: found at the
# next look for it, within about a second.
set_pad 1 4 0
expect_keys "${so_far}down 37 0|"
set_pad 0 4 0
expect_keys "${so_far}down 37 0|up 37 0|"
set_pad 1 4 0
started=$(date +%s%N)
expect_keys "${so_far}down 37 0|up 37 0|down 37 0|"
found_ms=$((($(date +%s%N) - started) / 1000000))
note "a pad plugged in was found after $found_ms ms"
[[ "$found_ms" -lt 3000 ]] || fail "a pad plugged in was found only after $found_ms ms"
set_pad 1 0 0
expect_keys "${so_far}down 37 0|up 37 0|down 37 0|up 37 0|"
grep -qE '^move hito 32 ' "$record" || fail "the player was never placed at the left end"

# The game ends: Start closes the box.
box=$(window_named "GAME OVER")
focus_on "$box"
set_pad 1 $((0x10)) 0
window_gone "$box"
set_pad 1 0 0
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "exit status $GAME_STATUS: $(cat "$E2E_TMP/game.err")"
[[ "$(tail -2 "$record" | tr '\n' '|')" == "message GAME OVER|SCORE 0|end|" ]] ||
    fail "the record does not end with the box and the end: $(tail -3 "$record" | tr '\n' '|')"
[[ "$(keys)" == "${so_far}down 37 0|up 37 0|down 37 0|up 37 0|" ]] ||
    fail "keys reached the rules while the box waited: $(keys)"

echo "gamepad: ok"
