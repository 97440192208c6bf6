"""Compares the window's _NET_WM_ICON, as Wine sets it from the program's
icon, with the icon's own pixels: the 32 x 32 picture must be there with the
same colours where the icon is opaque and transparent where it is not.

    check_icon.py XPROP_OUTPUT RGBA_FILE
XPROP_OUTPUT: `xprop -notype -f _NET_WM_ICON 32c _NET_WM_ICON`; RGBA_FILE:
the icon's 32 x 32 pixels as bytes, red, green, blue, alpha.
"""
import re
import sys


def main(xprop_path, rgba_path):
    numbers = [int(n) for n in re.findall(r"\d+", open(xprop_path).read().split("=", 1)[1])]
    icons = {}
    at = 0
    while at + 2 <= len(numbers):
        width, height = numbers[at], numbers[at + 1]
        icons[(width, height)] = numbers[at + 2:at + 2 + width * height]
        at += 2 + width * height
    if (32, 32) not in icons:
        print(f"FAIL: no 32 x 32 icon among {sorted(icons)}", file=sys.stderr)
        return 1
    rgba = open(rgba_path, "rb").read()
    wrong = 0
    for i, argb in enumerate(icons[(32, 32)]):
        red, green, blue, alpha = rgba[4 * i:4 * i + 4]
        seen_alpha = argb >> 24
        if alpha == 0:
            wrong += seen_alpha != 0
        else:
            wrong += argb != (alpha << 24 | red << 16 | green << 8 | blue)
    if wrong:
        print(f"FAIL: {wrong} of the icon's 1024 pixels differ", file=sys.stderr)
        return 1
    print(f"# window icons: {' '.join(f'{w}x{h}' for w, h in sorted(icons))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
