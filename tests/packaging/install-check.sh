#!/bin/bash
# Installs the build into a scratch prefix and checks what lands there:
# install-check.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake=$1 build=$2 app_id=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
    cat "$prefix.log" >&2
    rm -f "$prefix.log"
    echo "FAIL: cmake --install failed" >&2
    exit 1
}
rm -f "$prefix.log"

fail=0
sizes=(32 64 128 256)
expected=$(
    printf '%s\n' \
        "games/bomo" \
        "share/applications/$app_id.desktop" \
        "share/doc/bomo/changelog.gz" \
        "share/doc/bomo/copyright" \
        "share/man/man6/bomo.6.gz" \
        "share/man/ja/man6/bomo.6.gz" \
        "share/metainfo/$app_id.metainfo.xml"
    for size in "${sizes[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    # The score board, when it was built (its libraries were there).
    if [ -x "$build/board/bomo-board" ]; then
        printf '%s\n' sbin/bomo-board share/man/man8/bomo-board.8.gz lib/systemd/system/bomo-board.service
    fi
)
expected=$(sort <<<"$expected")
found=$(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort)
if [ "$found" != "$expected" ]; then
    echo "FAIL: installed files differ from the expected list" >&2
    diff <(echo "$expected") <(echo "$found") >&2 || true
    fail=1
fi

if [ ! -x "$prefix/games/bomo" ]; then
    echo "FAIL: games/bomo is not executable" >&2
    fail=1
fi

# Each icon: a PNG as large as its folder says (width and height stand at bytes 16 to 23 of the
# header).
for size in "${sizes[@]}"; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || continue
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    found_size=$(od -An -tu4 --endian=big -j16 -N8 "$icon" | xargs)
    if [ "$signature" != 89504e470d0a1a0a ] || [ "$found_size" != "$size $size" ]; then
        echo "FAIL: the icon of ${size}x${size} is not such a PNG (signature $signature, size $found_size)" >&2
        fail=1
    fi
done

# The manual page, as man finds it under the prefix: its name line, and the options and the
# environment it tells of.
page=$(LC_ALL=C MANPATH="$prefix/share/man" MANWIDTH=80 timeout -s KILL 20 man -P cat bomo 2>&1) || true
for part in "bomo - " SYNOPSIS KEYS --scale --fullscreen --record --watch --help --version BOMO_TRACE \
    "While watching a record" "EXIT STATUS"; do
    if ! grep -qF -- "$part" <<<"$page"; then
        echo "FAIL: man bomo does not show '$part':" >&2
        echo "$page" >&2
        fail=1
        break
    fi
done

# The board's manual page, and its unit: a dynamic user with a state folder.
if [ -x "$build/board/bomo-board" ]; then
    page=$(LC_ALL=C MANPATH="$prefix/share/man" MANWIDTH=80 timeout -s KILL 20 man -P cat bomo-board 2>&1) || true
    for part in "bomo-board - " SYNOPSIS "POST /api/games" --data --database --listen --port --page \
        --sends-per-minute --read-timeout --request-deadline --proxy hide "What it cannot prove" "EXIT STATUS"; do
        if ! grep -qF -- "$part" <<<"$page"; then
            echo "FAIL: man bomo-board does not show '$part':" >&2
            echo "$page" >&2
            fail=1
            break
        fi
    done
    unit="$prefix/lib/systemd/system/bomo-board.service"
    for line in DynamicUser=yes StateDirectory=bomo-board \
        'ExecStart=/usr/sbin/bomo-board --data ${STATE_DIRECTORY} --port 8080'; do
        grep -qxF -- "$line" "$unit" || { echo "FAIL: the unit has no line $line" >&2; fail=1; }
    done
    if command -v systemd-analyze >/dev/null; then
        systemd-analyze verify --man=no "$unit" 2>&1 | grep -v 'bomo-board: No such file\|Command /usr/sbin/bomo-board is not executable' >&2 && {
            echo "FAIL: systemd-analyze finds fault with the unit" >&2
            fail=1
        }
    fi
    "$prefix/sbin/bomo-board" --version | grep -qx 'bomo-board 1.00' || { echo "FAIL: bomo-board --version" >&2; fail=1; }
fi

# The desktop entry names the installed icon and program.
desktop="$prefix/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    grep -qx "Icon=$app_id" "$desktop" || { echo "FAIL: Icon= is not $app_id" >&2; fail=1; }
    grep -qx "Exec=bomo" "$desktop" || { echo "FAIL: Exec= is not bomo" >&2; fail=1; }
    grep -qx "StartupWMClass=bomo" "$desktop" || { echo "FAIL: StartupWMClass= is not bomo" >&2; fail=1; }
fi

# The metainfo, the desktop entry and the icon agree as installed.
tree=$(appstreamcli validate-tree --no-net --no-color "$prefix" 2>&1) || true
if ! grep -q "Validation was successful" <<<"$tree" || grep -qE "^ *[IWE]:" <<<"$tree"; then
    echo "FAIL: appstreamcli validate-tree:" >&2
    echo "$tree" >&2
    fail=1
fi

# The installed program answers --version from its version record.
if [ -x "$prefix/games/bomo" ]; then
    version=$(timeout -s KILL 20 "$prefix/games/bomo" --version 2>&1) || true
    if [ "$version" != "BOMO 1.00" ]; then
        echo "FAIL: games/bomo --version printed '$version', not 'BOMO 1.00'" >&2
        fail=1
    fi
fi

[ "$fail" = 0 ] && echo "installed as expected:" && echo "$found"
exit "$fail"
