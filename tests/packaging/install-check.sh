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
expected=$(printf '%s\n' \
    "bin/bomo" \
    "share/applications/$app_id.desktop" \
    "share/doc/bomo/copyright" \
    "share/icons/hicolor/32x32/apps/$app_id.png" \
    "share/metainfo/$app_id.metainfo.xml" | sort)
found=$(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort)
if [ "$found" != "$expected" ]; then
    echo "FAIL: installed files differ from the expected list" >&2
    diff <(echo "$expected") <(echo "$found") >&2 || true
    fail=1
fi

if [ ! -x "$prefix/bin/bomo" ]; then
    echo "FAIL: bin/bomo is not executable" >&2
    fail=1
fi

# The icon: a PNG of 32 x 32 pixels (width and height stand at bytes 16 to 23 of the header).
icon="$prefix/share/icons/hicolor/32x32/apps/$app_id.png"
if [ -f "$icon" ]; then
    signature=$(od -An -tx1 -N8 "$icon" | tr -d ' \n')
    size=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    if [ "$signature" != 89504e470d0a1a0a ] || [ "$size" != 0000002000000020 ]; then
        echo "FAIL: the icon is not a 32 x 32 PNG (signature $signature, size $size)" >&2
        fail=1
    fi
fi

# The desktop entry names the installed icon and program.
desktop="$prefix/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    grep -qx "Icon=$app_id" "$desktop" || { echo "FAIL: Icon= is not $app_id" >&2; fail=1; }
    grep -qx "Exec=bomo" "$desktop" || { echo "FAIL: Exec= is not bomo" >&2; fail=1; }
fi

# The metainfo, the desktop entry and the icon agree as installed.
tree=$(appstreamcli validate-tree --no-net --no-color "$prefix" 2>&1) || true
if ! grep -q "Validation was successful" <<<"$tree" || grep -qE "^ *[IWE]:" <<<"$tree"; then
    echo "FAIL: appstreamcli validate-tree:" >&2
    echo "$tree" >&2
    fail=1
fi

# The installed program answers --version from its version record.
if [ -x "$prefix/bin/bomo" ]; then
    version=$(timeout -s KILL 20 "$prefix/bin/bomo" --version 2>&1) || true
    if [ "$version" != "BOMO 1.00" ]; then
        echo "FAIL: bin/bomo --version printed '$version', not 'BOMO 1.00'" >&2
        fail=1
    fi
fi

[ "$fail" = 0 ] && echo "installed as expected:" && echo "$found"
exit "$fail"
