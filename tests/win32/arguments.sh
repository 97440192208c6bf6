#!/usr/bin/env bash
# The command line of a windowed program, which has no console: --version and
# --help show their text in a box titled "BOMO" and exit 0 once it is
# dismissed; a bad argument (--scale 0, 9 or x among them) shows its one line
# in a box and exits 2, in the name of BOMO.exe. The boxes' text is read by
# comparing each with a box of the same text made by bomo-message-box.exe; the
# help's is also read from the box itself (bomo-box-text.exe), as the help is
# Windows' own: it names BOMO.exe and nothing of X.
source "$(dirname "$0")/lib.sh"
readonly MESSAGE_BOX=$WIN_PROGRAMS/bomo-message-box.exe
pointer_away

# box_of NAME STATUS COMMAND...: runs a program that shows a box titled
# "BOMO", keeps the box's picture as NAME.png (and its text as NAME.txt when
# READ_TEXT is 1), dismisses it with Return and checks the program's exit
# status.
box_of() {
    local name=$1 expected=$2 box status=0
    shift 2
    spawn 60 wine "$@"
    local pid=$LAST_PID
    box=$(window_named BOMO)
    if [[ "${READ_TEXT:-0}" == 1 ]]; then
        timeout -s KILL 30 wine "$WIN_PROGRAMS/bomo-box-text.exe" BOMO >"$WINE_SHOTS/$name.txt" ||
            fail "$name: the box's text could not be read"
    fi
    shot "$box" "$WINE_SHOTS/$name.png"
    dismiss_box "$box"
    wait "$pid" || status=$?
    [[ "$status" == "$expected" ]] || fail "$name: exit status $status, expected $expected"
}

# same_box NAME REFERENCE: the two pictures are alike, pixel for pixel.
same_box() {
    [[ "$(size_of "$WINE_SHOTS/$1.png")" == "$(size_of "$WINE_SHOTS/$2.png")" ]] ||
        fail "$1: a box of $(size_of "$WINE_SHOTS/$1.png"), expected $(size_of "$WINE_SHOTS/$2.png")"
    local differ
    differ=$(differing_pixels "$WINE_SHOTS/$1.png" "$WINE_SHOTS/$2.png")
    [[ "$differ" == 0 ]] || fail "$1: $differ pixels differ from the box reading as expected"
}

box_of version 0 "$BOMO_EXE" --version
box_of version-reference 0 "$MESSAGE_BOX" "BOMO 1.00" BOMO information
same_box version version-reference
# The comparison tells one text from another.
box_of other-version 0 "$MESSAGE_BOX" "BOMO 1.01" BOMO information
[[ "$(differing_pixels "$WINE_SHOTS/version.png" "$WINE_SHOTS/other-version.png")" != 0 ]] ||
    fail "boxes reading \"BOMO 1.00\" and \"BOMO 1.01\" look the same"

line="BOMO.exe: unknown option '--bogus' (see 'BOMO.exe --help')"
box_of bad-argument 2 "$BOMO_EXE" --bogus
box_of bad-argument-reference 0 "$MESSAGE_BOX" "$line" BOMO error
same_box bad-argument bad-argument-reference

# A scale outside 1 to 8, or no number: its one line, status 2.
for value in 0 9 x; do
    box_of "bad-scale-$value" 2 "$BOMO_EXE" --scale "$value"
    box_of "bad-scale-$value-reference" 0 "$MESSAGE_BOX" \
        "BOMO.exe: --scale takes a whole number from 1 to 8, not '$value' (see 'BOMO.exe --help')" BOMO error
    same_box "bad-scale-$value" "bad-scale-$value-reference"
done

READ_TEXT=1 box_of help 0 "$BOMO_EXE" --help
help=$(cat "$WINE_SHOTS/help.txt")
[[ "$help" == "Usage: BOMO.exe "* ]] || fail "the help does not start with BOMO.exe's usage: $help"
for part in --scale --fullscreen --help --version Alt+Enter "Z punches" "X kicks" "d-pad"; do
    [[ "$help" == *"$part"* ]] || fail "the help does not name $part: $help"
done
# Nothing of X or of the Linux program, and no columns lined up with spaces.
if grep -Eq 'Xft|GDK|X11|DISPLAY|Wayland|(^|[^.A-Za-z])bomo([^.A-Za-z]|$)' <<<"$help"; then
    fail "the help names X or the Linux program: $help"
fi
[[ "$help" != *"  "* ]] || fail "the help lines its text up with spaces: $help"
# The text read is the text shown.
box_of help-reference 0 "$MESSAGE_BOX" "$help" BOMO information
same_box help help-reference

# Where the user's language is Japanese, the help is Japanese, whole in its
# box (the screenshot is looked at: help-ja.png).
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 READ_TEXT=1 box_of help-ja 0 "$BOMO_EXE" --help
help_ja=$(cat "$WINE_SHOTS/help-ja.txt")
[[ "$help_ja" == "使い方: BOMO.exe "* ]] || fail "the Japanese help does not start with its usage: $help_ja"
[[ "$help_ja" == *"Alt+Enter でウィンドウと全画面を切り替えます"* ]] ||
    fail "the Japanese help does not tell Alt+Enter: $help_ja"

echo "arguments: ok"
