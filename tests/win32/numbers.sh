#!/usr/bin/env bash
# Numbers read and printed back alike: the Windows build prints and reads
# numbers with mingw-w64's printf and strtod, Linux with the C++ library's
# to_chars and from_chars. bomo-replay.exe under Wine and the Linux
# bomo-replay read 24,000 doubles of every kind with `set` and print them
# back with `state`; the two outputs must be the same bytes.
source "$(dirname "$0")/lib.sh"

script=$WINE_SHOTS/numbers.txt
/usr/bin/python3 - >"$script" <<'PY'
import random
import struct

rng = random.Random(20261213)
fields = ["hito_x", "hito_dx", "bomo_x", "kao_y", "kao_dy", "step_count", "drop_y",
          "score", "pose_timer", "strike_latch", "pause_count"]
count = 0
while count < 24000:
    for field in fields:
        kind = count % 6
        if kind == 0:  # any bit pattern that is a finite double
            value = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
            if value != value or value in (float("inf"), float("-inf")):
                continue
            text = repr(value)
        elif kind == 1:  # whole numbers of every size, written out in full
            text = str(rng.getrandbits(64) >> rng.randrange(64))
        elif kind == 2:  # sums of 0.2 or 0.001, as the rules make them
            total = 0.0
            step = 0.2 if rng.random() < 0.5 else 0.001
            for _ in range(rng.randrange(2000)):
                total += step
            text = repr(total)
        elif kind == 3:  # places to a thousandth, around the floor
            text = "%.3f" % (rng.randrange(2000000) / 1000 - 1000)
        elif kind == 4:  # tiny and huge: subnormals, the ends of the range
            value = (rng.choice([5e-324, 2.2250738585072014e-308, 1.7976931348623157e308])
                     * rng.choice([1, 3, 7, 0.5, -1]))
            if value in (float("inf"), float("-inf")):
                continue
            text = repr(value)
        else:  # single-precision places, as the sprites are moved
            text = repr(struct.unpack("<f", struct.pack("<f", rng.uniform(-500, 500)))[0])
        print(f"set {field} {text}")
        count += 1
    print("state")
PY

linux_status=0
timeout -s KILL 60 "$BOMO_REPLAY" <"$script" >"$WINE_SHOTS/numbers.linux" 2>&1 || linux_status=$?
windows_status=0
wine_run 120 "$WIN_REPLAY" <"$script" >"$WINE_SHOTS/numbers.windows" 2>&1 || windows_status=$?
[[ "$linux_status" == 0 ]] || fail "the Linux bomo-replay refused the numbers (status $linux_status)"
[[ "$windows_status" == 0 ]] || fail "bomo-replay.exe refused the numbers (status $windows_status)"
states=$(grep -c '^state ' "$WINE_SHOTS/numbers.linux")
((states > 2000)) || fail "only $states states printed"
if ! cmp -s "$WINE_SHOTS/numbers.linux" "$WINE_SHOTS/numbers.windows"; then
    show_difference "$WINE_SHOTS/numbers.linux" "$WINE_SHOTS/numbers.windows" 6
    fail "bomo-replay.exe reads or prints numbers otherwise than the Linux bomo-replay"
fi
echo "numbers: ok, $states states of 11 numbers alike"
