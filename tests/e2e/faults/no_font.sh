#!/usr/bin/env bash
# No usable desktop font: fontconfig finds no font at all, or the font it
# names cannot be opened (a damaged file). The game still runs to its end,
# says so in one line on stderr, and draws the score line in its built-in
# font: the window's text corner matches, pixel for pixel, the corner that
# bomo-replay (which always uses the built-in font) draws after one tick.
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
: "${BOMO_REPLAY:?BOMO_REPLAY must name bomo-replay}"

readonly CORNER=100x20+0+0

start_x

# corner_of_game NAME: the text corner of the running game's window, once the
# score line has been drawn, in NAME.png; taken until two pictures agree.
corner_of_game() {
    local id picture=$E2E_SHOTS/$1-window.png previous=$E2E_TMP/previous.png i
    id=$(window_named BOMO)
    wait_in_record '^text ' 3 "$1: the score line"
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$picture"
    timeout -s KILL 20 "$CONVERT" "$picture" -crop "$CORNER" +repage "png:$previous"
    for i in $(seq 20); do
        sleep 0.1
        timeout -s KILL 10 "$IMPORT" -window "$id" "png:$picture"
        timeout -s KILL 20 "$CONVERT" "$picture" -crop "$CORNER" +repage "png:$E2E_SHOTS/$1.png"
        [[ "$(differing_pixels "$previous" "$E2E_SHOTS/$1.png")" == 0 ]] && return 0
        cp "$E2E_SHOTS/$1.png" "$previous"
    done
    fail "$1: the text corner does not settle"
}

# The built-in font's corner, as bomo-replay draws it after one tick.
printf 'tick\nshot %s\n' "$E2E_TMP/replay.png" | timeout -s KILL 30 "$BOMO_REPLAY" >/dev/null
timeout -s KILL 20 "$CONVERT" "$E2E_TMP/replay.png" -crop "$CORNER" +repage \
    "png:$E2E_SHOTS/built-in.png"
[[ "$(ink_pixels "$E2E_SHOTS/built-in.png")" -gt 0 ]] || fail "bomo-replay drew no score line"

# With the desktop font the corner looks different, so the comparison below
# can tell the fonts apart.
run_recorded_game
corner_of_game desktop-font
[[ "$(differing_pixels "$E2E_SHOTS/desktop-font.png" "$E2E_SHOTS/built-in.png")" != 0 ]] ||
    fail "the desktop font's score line looks like the built-in font's"
kill -TERM "$(game_process)"
expect_clean_end "with the desktop font"

# check_built_in WHAT PATTERN: the game's one line on stderr matches PATTERN,
# and the score line is in the built-in font.
check_built_in() {
    local name=$1 pattern=$2
    corner_of_game "$name"
    [[ "$(ink_pixels "$E2E_SHOTS/$name.png")" -gt 0 ]] || fail "$name: no ink in the text corner"
    local differ
    differ=$(differing_pixels "$E2E_SHOTS/$name.png" "$E2E_SHOTS/built-in.png")
    [[ "$differ" == 0 ]] || fail "$name: the score line differs from the built-in font's in $differ pixels"
    [[ "$(wc -l <"$E2E_TMP/game.err")" == 1 ]] ||
        fail "$name: stderr is not one line: $(cat "$E2E_TMP/game.err")"
    grep -qE "$pattern" "$E2E_TMP/game.err" || fail "$name: stderr: $(cat "$E2E_TMP/game.err")"
    note "$name: $(cat "$E2E_TMP/game.err")"
}

# ended_after_box WHAT: the game, left alone, shows its box; dismissed, the
# game ends with status 0.
ended_after_box() {
    dismiss_box
    wait_game
    [[ "$GAME_STATUS" == 0 ]] || fail "$1: exit status $GAME_STATUS"
    [[ "$(tail -1 "$RECORD")" == end ]] || fail "$1: the record ends with $(tail -1 "$RECORD")"
}

# 1. fontconfig knows no font: a configuration without font folders, and
# no other configuration to fall back on.
mkdir -p "$E2E_TMP/no-fonts/config"
cat >"$E2E_TMP/no-fonts/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <cachedir>$E2E_TMP/no-fonts/cache</cachedir>
</fontconfig>
EOF
run_recorded_game FONTCONFIG_FILE="$E2E_TMP/no-fonts/fonts.conf" \
    FONTCONFIG_PATH="$E2E_TMP/no-fonts/config" HOME="$E2E_TMP/no-fonts"
check_built_in no-font '^bomo: .*font.*built-in font$'
ended_after_box "no font"

# 2. fontconfig names a font whose file is damaged: only its first bytes.
damaged=$E2E_TMP/damaged/DejaVuSans.ttf
mkdir -p "$(dirname "$damaged")"
head -c 1000 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf >"$damaged"
cat >"$E2E_TMP/damaged/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$E2E_TMP/damaged/cache</cachedir>
  <match target="font">
    <edit name="file" mode="assign"><string>$damaged</string></edit>
  </match>
</fontconfig>
EOF
run_recorded_game FONTCONFIG_FILE="$E2E_TMP/damaged/fonts.conf" HOME="$E2E_TMP/damaged"
check_built_in damaged-font "^bomo: .*$damaged.*built-in font\$"
kill -TERM "$(game_process)"
wait_game
[[ "$GAME_STATUS" == 0 ]] || fail "damaged font: exit status $GAME_STATUS"

echo "no usable font: ok"
