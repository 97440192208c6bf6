#!/usr/bin/env bash
# What BOMO.exe carries, read back by pefile (check_resources.py): the icon,
# the version record, the manifest, and imports of Windows' own libraries
# only. The icon's image is compared with the window icon file the build
# encodes (the one built into the Linux program too). Also the program's
# size, and the same checks failing on a program whose icon is not ours.
source "$(dirname "$0")/lib.sh"
readonly CHECK=$(dirname "$0")/check_resources.py
readonly ICON=$WIN_BUILD/assets/bomo.ico

[[ -f "$ICON" ]] || fail "no icon file $ICON"
/usr/bin/python3 "$CHECK" "$BOMO_EXE" "$ICON" || fail "BOMO.exe's resources"

# The check can fail: an icon file with two pixels changed no longer matches
# the program's image.
/usr/bin/python3 -c '
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[200] ^= 0xFF
open(sys.argv[2], "wb").write(data)' "$ICON" "$E2E_TMP/other.ico"
if /usr/bin/python3 "$CHECK" "$BOMO_EXE" "$E2E_TMP/other.ico" 2>"$E2E_TMP/other.err"; then
    fail "the check took another icon for the program's own"
fi
grep -q 'image 30001 differs' "$E2E_TMP/other.err" || fail "$(cat "$E2E_TMP/other.err")"

note "BOMO.exe: $(stat -c %s "$BOMO_EXE") bytes"
echo "resources: ok"
