# Screenshots of the game's windows and what they show: pictures taken until
# they settle, compared pixel for pixel, their colours, parts cut out or
# painted over. Sourced through lib.sh.

readonly IMPORT=/usr/bin/import
readonly CONVERT=/usr/bin/convert
readonly COMPARE=/usr/bin/compare

# The score line's corner of the client area: the part compared as text.
readonly TEXT_BOX=100x20+0+0

# shot ID FILE: a screenshot of the window's inside, taken again until two in
# a row agree, so that it shows what has been drawn rather than half of it.
shot() {
    local id=$1 file=$2 previous=$E2E_TMP/previous.png i
    timeout -s KILL 10 "$IMPORT" -window "$id" "png:$previous"
    for i in $(seq 30); do
        sleep 0.2
        timeout -s KILL 10 "$IMPORT" -window "$id" "png:$file"
        if [[ "$(differing_pixels "$previous" "$file")" == 0 ]]; then
            return 0
        fi
        cp "$file" "$previous"
    done
    fail "the picture of window $id does not settle"
}

# differing_pixels A B: how many pixels differ between two pictures of the
# same size.
differing_pixels() {
    local count
    count=$(timeout -s KILL 20 "$COMPARE" -metric AE "$1" "$2" null: 2>&1) || true
    echo "${count%% *}"
}

# size_of FILE: WIDTHxHEIGHT.
size_of() {
    timeout -s KILL 10 "$CONVERT" "$1" -format '%wx%h' info:-
}

# colours FILE GEOMETRY: the distinct colours (#RRGGBB) inside the part
# WIDTHxHEIGHT+X+Y of the picture.
colours() {
    timeout -s KILL 20 "$CONVERT" "$1" -alpha off -crop "$2" +repage -depth 8 \
        -format %c histogram:info:- | grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F | sort -u
}

# only_colour FILE GEOMETRY #RRGGBB WHAT: every pixel of the part has the colour.
only_colour() {
    local found
    found=$(colours "$1" "$2" | tr '\n' ' ')
    [[ "$found" == "$3 " ]] || fail "$4: expected only $3 in $2, found: $found"
}

# has_colour FILE GEOMETRY #RRGGBB WHAT: some pixel of the part has the colour.
has_colour() {
    colours "$1" "$2" | grep -qx "$3" || fail "$4: no $3 in $2"
}

# lacks_colour FILE GEOMETRY #RRGGBB WHAT: no pixel of the part has the colour.
lacks_colour() {
    if colours "$1" "$2" | grep -qx "$3"; then
        fail "$4: $3 found in $2"
    fi
}

# crop FILE GEOMETRY OUT: the part of a picture.
crop() {
    timeout -s KILL 20 "$CONVERT" "$1" -crop "$2" +repage "png:$3"
}

# blank FILE GEOMETRY OUT: the picture with the part painted white.
blank() {
    local size=${2%%+*} at=${2#*+}
    local x=${at%%+*} y=${at#*+}
    timeout -s KILL 20 "$CONVERT" "$1" -fill white -draw \
        "rectangle $x,$y $((x + ${size%x*} - 1)),$((y + ${size#*x} - 1))" "png:$3"
}

# ink_pixels FILE: how many black pixels the picture holds.
ink_pixels() {
    timeout -s KILL 20 "$CONVERT" "$1" -alpha off -depth 8 -format %c histogram:info:- |
        awk '/#000000/ {sub(":", "", $1); n += $1} END {print n + 0}'
}

# enlarged_differs FILE GOLDEN SCALE: how many pixels of the picture differ from
# the stored 1x picture with every pixel made a SCALE x SCALE block.
enlarged_differs() {
    timeout -s KILL 20 "$CONVERT" "$2" -sample "$(($3 * 100))%" "png:$E2E_TMP/enlarged.png"
    differing_pixels "$1" "$E2E_TMP/enlarged.png"
}

