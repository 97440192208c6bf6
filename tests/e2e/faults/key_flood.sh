#!/usr/bin/env bash
# Thousands of key events sent while a long handler runs: the player walks to
# the right and stops, the dummy comes on and shoves it 100 pixels (500
# passes, about half a second, without a fall), and all the while a flood of
# taps goes to the window. Afterwards the record holds every one of them, in
# the order sent, those that arose during the shove handled right after it.
# The keys do nothing in the rules (arrows up and down, letters other than X
# and Z, digits), so the game goes on to its normal end.
source "$(dirname "$0")/../../desktop/lib.sh"
source "$(dirname "$0")/faults_lib.sh"
: "${TAP_FLOOD:?TAP_FLOOD must name the tap sender}"

# The keys of the flood and their classic numbers. Taken in turn, so that no
# key follows itself.
readonly KEYS=(Up Down a b c d e f g h i j k l m n o p q r s t u v w y 0 1 2 3 4 5 6 7 8 9)
readonly CODES=(38 40 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 89
    48 49 50 51 52 53 54 55 56 57)
readonly BATCH=250     # taps per run of the sender
readonly AT_LEAST=2000 # taps in all, at the least
readonly GAP_US=100    # after every key event

start_x
run_recorded_game
id=$(window_named BOMO)
timeout -s KILL 10 xdotool windowfocus --sync "$id"

# The player walks right from 32 at 5 pixels a tick; it stops past 200, far
# enough from the floor's left end that the shove cannot drop it, and early
# enough that the key-up comes well before the dummy: about 15 ticks before
# the player would walk into it, and then 1.4 s before it arrives, in which
# the flood begins.
wait_in_record '^tick$' 2 "the first ticks"
timeout -s KILL 5 xdotool keydown Right
for i in $(seq 2000); do
    x=$(awk '$1 == "move" && $2 == "hito" {x = $3} END {print int(x)}' "$RECORD")
    ((x >= 200)) && break
    sleep 0.005
done
timeout -s KILL 5 xdotool keyup Right
((x >= 200)) || fail "the player did not walk: at $x"
note "the player stops near $x"

# shove_done: a handler with 500 or more moves of the player, followed by
# another event.
shove_done() {
    awk '
        $0 == "tick" || $1 == "down" || $1 == "up" {
            if (moves >= 500) found = 1
            moves = 0
            next
        }
        $1 == "move" && $2 == "hito" { moves++ }
        END { exit !found }
    ' "$RECORD"
}

sent=0
expected=$E2E_TMP/expected.txt
: >"$expected"
send_batch() {
    local args=() k
    for ((k = sent; k < sent + BATCH; k++)); do
        args+=("${KEYS[k % ${#KEYS[@]}]}")
        printf 'down %s 0\nup %s 0\n' "${CODES[k % ${#CODES[@]}]}" "${CODES[k % ${#CODES[@]}]}" \
            >>"$expected"
    done
    # SDL takes a key-up followed within 2 ms by a key-down of the same key
    # as auto-repeat and drops the key-up (fingers are never that quick): with
    # the keys taken in turn, a key comes back only after 71 other events,
    # 7 ms at the least. The whole flood then takes well under a second, and
    # ends long before the game does, however busy the machine (xdotool
    # spends milliseconds a tap looking up keys on a busy one).
    timeout -s KILL 30 "$TAP_FLOOD" "$GAP_US" "${args[@]}"
    sent=$((sent + BATCH))
}

# Taps without a pause until the shove is over and enough have gone.
for i in $(seq 200); do
    send_batch
    if shove_done && ((sent >= AT_LEAST)); then
        break
    fi
done
shove_done || fail "no shove while $sent taps were sent"
note "$sent taps sent ($((sent * 2)) key events)"

# The game goes on: one more shove drops the player.
dismiss_box
expect_clean_end "after the flood"

# Every event of the flood, in order; the right arrow walked before it.
flood=$E2E_TMP/flood.txt
grep -E '^(down|up) ' "$RECORD" | grep -vE '^(down|up) 39 ' >"$flood" || true
if ! cmp -s "$expected" "$flood"; then
    fail "the flood in the record differs from the one sent ($(wc -l <"$expected") events sent," \
        "$(wc -l <"$flood") handled); first difference: $(diff "$expected" "$flood" | head -5 | tr "\n" " ")"
fi
problems=$(unbalanced_keys "$RECORD")
[[ -z "$problems" ]] || fail "keys: $problems"

# The shove's handler: events of the flood came before it, and the ones that
# arose while it ran were handled right after it, before any tick.
read -r before after < <(awk '
    $0 == "tick" || $1 == "down" || $1 == "up" {
        if (state == "after") {
            if ($0 == "tick") { print keys_before + 0, run; exit }
            run++
            next
        }
        if (moves >= 500) {
            state = "after"
            if ($0 == "tick") { print keys_before + 0, 0; exit }
            run = 1
            next
        }
        if (($1 == "down" || $1 == "up") && $2 != 39) keys_before++
        moves = 0
        next
    }
    $1 == "move" && $2 == "hito" { moves++ }
' "$RECORD")
note "key events handled before the shove: $before; queued during it and handled right after: $after"
((before > 0)) || fail "the flood began only after the shove"
((after > 1)) || fail "no key events waited for the shove's handler"

echo "key flood: ok"
