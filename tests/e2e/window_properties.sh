#!/usr/bin/env bash
# The window as the desktop sees it: title, place and size of the client area,
# a size that cannot change, no minimise or maximise in the Motif hints, an
# icon, and a class that the desktop entry names, by which docks match the
# running window to its menu entry.
source "$(dirname "$0")/../desktop/lib.sh"

start_x openbox
start_game
id=$(window_named BOMO)

# Title, in both the old and the UTF-8 property.
timeout -s KILL 5 xprop -id "$id" WM_NAME | grep -qx 'WM_NAME([A-Z0-9_]*) = "BOMO"' ||
    fail "WM_NAME: $(xprop -id "$id" WM_NAME)"
timeout -s KILL 5 xprop -id "$id" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "BOMO"' ||
    fail "_NET_WM_NAME: $(xprop -id "$id" _NET_WM_NAME)"

# The client area: 419 x 242, its top-left corner at (111, 130), inside the
# frame that the window manager gave it.
[[ "$(xwin "$id" Width)" == 419 && "$(xwin "$id" Height)" == 242 ]] ||
    fail "client area $(xwin "$id" Width) x $(xwin "$id" Height)"
[[ "$(xwin "$id" 'Absolute upper-left X')" == 111 && "$(xwin "$id" 'Absolute upper-left Y')" == 130 ]] ||
    fail "client area at ($(xwin "$id" 'Absolute upper-left X'), $(xwin "$id" 'Absolute upper-left Y'))"
timeout -s KILL 5 xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '= [0-9]' ||
    fail "openbox has not framed the window"

# A fixed size: the smallest and the largest size are both the window's size.
hints=$(timeout -s KILL 5 xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 419 by 242' <<<"$hints" || fail "minimum size: $hints"
grep -q 'maximum size: 419 by 242' <<<"$hints" || fail "maximum size: $hints"
grep -q 'window gravity: Static' <<<"$hints" || fail "window gravity: $hints"

# Motif hints: functions and decorations given (and not as an exclusion
# list); no resize (2), minimise (8) or maximise (16) function; no resize
# handles (4), minimise (32) or maximise (64) box; the close function (32) and
# the title (8) and menu (16) are there.
motif=$(timeout -s KILL 5 xprop -id "$id" _MOTIF_WM_HINTS)
read -r flags functions decorations < <(sed -n 's/.*= \(0x[0-9a-f]*\), \(0x[0-9a-f]*\), \(0x[0-9a-f]*\),.*/\1 \2 \3/p' <<<"$motif")
[[ -n "${decorations:-}" ]] || fail "_MOTIF_WM_HINTS: $motif"
((flags & 1 && flags & 2)) || fail "Motif hints without functions or decorations: $motif"
((!(functions & 1) && !(decorations & 1))) || fail "Motif hints given as exclusions: $motif"
((!(functions & (2 | 8 | 16)))) || fail "Motif functions allow resize, minimise or maximise: $motif"
((functions & 32)) || fail "Motif functions without close: $motif"
((!(decorations & (4 | 32 | 64)))) || fail "Motif decorations with resize handles, minimise or maximise: $motif"
((decorations & 8 && decorations & 16)) || fail "Motif decorations without title or menu: $motif"

# The window manager offers neither resizing nor maximising.
actions=$(timeout -s KILL 5 xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "no close action: $actions"
if grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions"; then
    fail "the window manager offers to resize or maximise: $actions"
fi

# An icon of 32 x 32.
# Read whole: a pipe cut short after the first line would end xprop with
# SIGPIPE, which pipefail takes for a failure.
icon=$(timeout -s KILL 5 xprop -id "$id" _NET_WM_ICON)
icon_line=${icon%%$'\n'*}
[[ "$icon_line" == *'Icon (32 x 32)'* ]] || fail "_NET_WM_ICON: $icon_line"

# The class (WM_CLASS's second string; the first, the instance, is the same)
# is the desktop entry's StartupWMClass.
: "${DESKTOP_ENTRY:?DESKTOP_ENTRY must name the built desktop entry}"
wm_class=$(timeout -s KILL 5 xprop -id "$id" WM_CLASS)
read -r instance class < <(sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\1 \2/p' <<<"$wm_class")
[[ -n "${class:-}" && "$instance" == "$class" ]] || fail "WM_CLASS: $wm_class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
[[ "$startup_class" == "$class" ]] ||
    fail "the desktop entry's StartupWMClass is '$startup_class', the window's class '$class'"

# Asking for another size changes nothing.
timeout -s KILL 5 xdotool windowsize "$id" 600 400
sleep 0.5
[[ "$(xwin "$id" Width)" == 419 && "$(xwin "$id" Height)" == 242 ]] ||
    fail "resized to $(xwin "$id" Width) x $(xwin "$id" Height)"

kill "$GAME_PID"
echo "window properties: ok"
