#!/usr/bin/env bash
# On a screen of 16 bits a pixel the window's pixels are not 0xRRGGBB: the
# enlarged frame is converted on its way. At --scale 2 the frame is still
# made of 2 x 2 blocks with the floor and the white around it where they
# belong (the olive only as near as 16 bits come).
source "$(dirname "$0")/../desktop/lib.sh"

export E2E_SCREEN=1024x768x16
start_x
start_game --scale 2
id=$(window_named BOMO)
[[ "$(xwin "$id" Depth)" == 16 ]] || fail "the window is $(xwin "$id" Depth) bits deep"

# The first picture that shows the floor.
shot=$E2E_SHOTS/scale-2-at-16-bits.png
for i in $(seq 50); do
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$shot"
    floor=$(colours "$shot" 1x1+400+400)
    [[ "$floor" != "" && "$floor" != "#FFFFFF" && "$floor" != "#000000" ]] && break
    sleep 0.1
done
kill "$GAME_PID"
wait_game

[[ "$(size_of "$shot")" == 838x484 ]] || fail "a picture of $(size_of "$shot")"
# Olive, 0x404000, to 5 and 6 bits and back (ImageMagick reads such a screen
# a little lighter: black as #080008): each channel within 16 of it.
read -r red green blue < <(sed 's/#\(..\)\(..\)\(..\)/0x\1 0x\2 0x\3/' <<<"$floor")
((red >= 0x30 && red <= 0x50 && green >= 0x30 && green <= 0x50 && blue <= 0x10)) ||
    fail "the floor is $floor, not close to #404000"
only_colour "$shot" 706x132+64+352 "$floor" "the floor, x 32..384 from y 176 down"
only_colour "$shot" 64x132+0+352 '#FFFFFF' "the gap left of the floor"
only_colour "$shot" 838x2+0+200 '#FFFFFF' "row 100, above every sprite"
timeout -s KILL 20 "$CONVERT" "$shot" -sample 50% -sample 200% "png:$E2E_TMP/resampled.png"
differ=$(differing_pixels "$shot" "$E2E_TMP/resampled.png")
[[ "$differ" == 0 ]] || fail "the frame is not made of 2 x 2 blocks ($differ pixels)"

echo "shallow screen: ok, the floor $floor"
