#!/usr/bin/env bash
# The delivery: BOMO-1.00-win64.zip (made by cpack in the cross build) holds
# BOMO.exe, the licence and a short read-me in a folder of the same name, and
# nothing else; the program in it is BOMO.exe as built, carries its resources
# and imports Windows' own libraries only; the texts have Windows line ends.
source "$(dirname "$0")/lib.sh"
readonly ZIP=$WIN_BUILD/BOMO-1.00-win64.zip

[[ -f "$ZIP" ]] || fail "no $ZIP (made by: cd $WIN_BUILD && cpack)"
listing=$(/usr/bin/python3 -c '
import sys, zipfile
print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$ZIP")
[[ "$(tr '\n' ' ' <<<"$listing")" == \
    "BOMO-1.00-win64/BOMO.exe BOMO-1.00-win64/LICENSE.txt BOMO-1.00-win64/README.txt " ]] ||
    fail "the zip holds: $(tr '\n' ' ' <<<"$listing")"
/usr/bin/python3 -m zipfile -e "$ZIP" "$E2E_TMP/unpacked"
folder=$E2E_TMP/unpacked/BOMO-1.00-win64
/usr/bin/python3 "$(dirname "$0")/check_resources.py" "$folder/BOMO.exe" "$WIN_BUILD/assets/bomo.ico" ||
    fail "the zip's BOMO.exe"
# The program as it was linked, byte for byte: packing it writes nothing into it (no time stamp).
cmp -s "$folder/BOMO.exe" "$BOMO_EXE" || fail "the zip's BOMO.exe is not $BOMO_EXE as built"
cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$(dirname "$0")/../../LICENSE" ||
    fail "LICENSE.txt is not the licence"
for text in LICENSE.txt README.txt; do
    [[ "$(grep -c $'\r$' "$folder/$text")" == "$(wc -l <"$folder/$text")" ]] ||
        fail "$text has lines without CR LF"
done
grep -q '^BOMO 1.00' "$folder/README.txt" || fail "the read-me does not name the version"
grep -q 'BOMO.exe' "$folder/README.txt" || fail "the read-me does not name the program"

note "BOMO.exe $(stat -c %s "$folder/BOMO.exe") bytes, the zip $(stat -c %s "$ZIP") bytes"
echo "package: ok"
