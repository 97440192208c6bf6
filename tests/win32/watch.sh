#!/usr/bin/env bash
# File names in any script, and a Linux record watched under Wine. A game
# played by the bot on Linux and recorded with --record into a folder named
# in Japanese is watched with BOMO.exe --watch from there, its record written
# through BOMO_TRACE into a folder with accents: the record is the record,
# byte for byte. BOMO.exe's own --record goes into the accented folder (and
# wins over BOMO_TRACE), BOMO_TRACE alone into the Japanese one, and the
# record watched from the accented folder is recorded again into the
# Japanese one; a name that cannot be written is reported with the folder's
# name as it is.
source "$(dirname "$0")/../desktop/launcher.sh"
pointer_away

japanese=$WINE_SHOTS/日本語
accented=$WINE_SHOTS/Élève
mkdir -p "$japanese" "$accented"

# --- A game played on Linux, recorded ---------------------------------------
record=$japanese/record.txt
spawn 90 "$BOMO_BOT" --drops 1 --seconds 60 >"$WINE_SHOTS/bot.log"
bot=$LAST_PID
spawn 120 "$HOST_BUILD/bomo" --record "$record" >"$WINE_SHOTS/linux.out" 2>"$WINE_SHOTS/linux.err"
linux_game=$LAST_PID
wait "$bot" || fail "the bot did not reach a drop: $(tail -3 "$WINE_SHOTS/bot.log")"
box=$(window_named "GAME OVER")
timeout -s KILL 5 xdotool key --window "$box" Return
status=0
wait "$linux_game" || status=$?
[[ "$status" == 0 ]] || fail "the Linux game ended with status $status: $(cat "$WINE_SHOTS/linux.err")"
expect_a_played_game "$record"

# --- Watched by BOMO.exe, traced into the accented folder --------------------
watched=$accented/record.txt
export BOMO_TRACE
BOMO_TRACE=$(wine_path "$watched")
launch_game --watch "$(wine_path "$record")"
unset BOMO_TRACE
box=$(window_named "GAME OVER")
dismiss_box "$box"
wait_game
expect_quiet_exit
if ! cmp -s "$record" "$watched"; then
    show_difference "$record" "$watched"
    fail "BOMO.exe watching the Linux record wrote another record"
fi

# The same record from the accented folder, recorded again with --record
# into the Japanese one.
cp "$record" "$accented/record.txt"
launch_game --watch "$(wine_path "$accented/record.txt")" --record "$(wine_path "$japanese/again.txt")"
box=$(window_named "GAME OVER")
dismiss_box "$box"
wait_game
expect_quiet_exit
cmp -s "$record" "$japanese/again.txt" || fail "watched from $accented, the record made again differs"

# --- BOMO.exe's own records: --record before BOMO_TRACE ----------------------
export BOMO_TRACE
BOMO_TRACE=$(wine_path "$japanese/not-this.txt")
launch_game --record "$(wine_path "$accented/played.txt")"
unset BOMO_TRACE
box=$(window_named "GAME OVER")
dismiss_box "$box"
wait_game
expect_quiet_exit
[[ ! -e "$japanese/not-this.txt" ]] || fail "BOMO_TRACE was written as well as --record"
[[ "$(head -1 "$accented/played.txt")" == "# BOMO record 1" ]] ||
    fail "--record in $accented: $(head -3 "$accented/played.txt" 2>&1)"
grep -q '^message GAME OVER|SCORE 0$' "$accented/played.txt" || fail "--record: no whole game"
replays_the_same "$accented/played.txt"

launch_recorded_game "$japanese/played.txt"
box=$(window_named "GAME OVER")
dismiss_box "$box"
wait_game
expect_quiet_exit
replays_the_same "$japanese/played.txt"

# --- A name that cannot be written: said as it is ---------------------------
launch_recorded_game "$japanese/missing/record.txt"
game=$(window_named BOMO)
wait_for_line "$E2E_TMP/game.err" 'cannot write the record' 30
grep -qF "$(wine_path "$japanese/missing/record.txt")" "$E2E_TMP/game.err" ||
    fail "the line does not name the file as it is: $(cat "$E2E_TMP/game.err")"
kill "$GAME_PID"
wait_game

echo "watched under Wine: ok, $(grep -c '^tick$' "$record") ticks, the Linux record's record alike"
