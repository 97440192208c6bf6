#!/usr/bin/env bash
# What BOMO.exe carries, read back by pefile (check_resources.py): the icon,
# the version record, the manifest, and imports of Windows' known DLLs only.
# The icon's image is compared with the window icon file the build encodes
# (the one built into the Linux program too). Also the program's size, and
# the same checks failing on a program whose icon is not ours. The import
# tables of BOMO.exe and bomo-replay.exe (check_imports.py): known DLLs only,
# and the check failing on a copy of BOMO.exe made to import winmm.dll.
source "$(dirname "$0")/lib.sh"
readonly CHECK=$(dirname "$0")/check_resources.py
readonly CHECK_IMPORTS=$(dirname "$0")/check_imports.py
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

# Only known DLLs imported, by either program.
/usr/bin/python3 "$CHECK_IMPORTS" "$BOMO_EXE" "$WIN_REPLAY" || fail "the programs' imports"

# The check can fail: a copy of BOMO.exe whose import of ole32.dll is
# renamed winmm.dll (a name of the same length), which is no known DLL.
/usr/bin/python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
assert data.count(b"ole32.dll\0") >= 1, "no import of ole32.dll to rename"
open(sys.argv[2], "wb").write(data.replace(b"ole32.dll\0", b"winmm.dll\0"))' \
    "$BOMO_EXE" "$E2E_TMP/imports-winmm.exe" || fail "cannot make the copy importing winmm.dll"
if /usr/bin/python3 "$CHECK_IMPORTS" "$E2E_TMP/imports-winmm.exe" 2>"$E2E_TMP/imports.err"; then
    fail "the check took an import of winmm.dll for a known DLL's"
fi
grep -q 'not known DLLs: winmm.dll$' "$E2E_TMP/imports.err" || fail "$(cat "$E2E_TMP/imports.err")"

note "BOMO.exe: $(stat -c %s "$BOMO_EXE") bytes"
echo "resources: ok"
