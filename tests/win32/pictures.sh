#!/usr/bin/env bash
# The stored pictures as Windows decodes them (WIC, under Wine) and as the
# Linux build decodes them (giflib): bomo-picture-dump prints every picture's
# size, palette and palette indexes, and the two must print the same bytes.
source "$(dirname "$0")/lib.sh"

wine_run 60 "$WIN_BUILD/tools/picture-dump/bomo-picture-dump.exe" >"$WINE_SHOTS/wic.txt" ||
    fail "bomo-picture-dump.exe failed"
timeout -s KILL 60 "$HOST_BUILD/tools/picture-dump/bomo-picture-dump" >"$WINE_SHOTS/giflib.txt" ||
    fail "the Linux bomo-picture-dump failed"

# All nine pictures, at their sizes, with their 16 colours.
[[ "$(grep -c '^picture ' "$WINE_SHOTS/wic.txt")" == 9 ]] || fail "not nine pictures from WIC"
grep -q '^picture kao 32 22$' "$WINE_SHOTS/wic.txt" || fail "the nose picture is not 32 x 22"
[[ "$(grep '^palette ' "$WINE_SHOTS/wic.txt" | awk '{print NF - 1}' | sort -u)" == 16 ]] ||
    fail "a palette of WIC's has not 16 entries"
if ! cmp -s "$WINE_SHOTS/wic.txt" "$WINE_SHOTS/giflib.txt"; then
    show_difference "$WINE_SHOTS/giflib.txt" "$WINE_SHOTS/wic.txt" 10
    fail "WIC and giflib decode the stored pictures differently"
fi
echo "pictures: ok, WIC and giflib agree on all nine"
