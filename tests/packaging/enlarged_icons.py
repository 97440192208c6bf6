#!/usr/bin/env python3
"""The desktop's larger icons are the 32 x 32 icon enlarged by whole numbers with no smoothing:
every pixel of the small icon, its transparency included, is an N x N block of the same colour in
the large one, and nothing else is there.

    enlarged_icons.py CONVERT ICON32.png SIZE=ICON.png...

The pictures are read by ImageMagick's CONVERT, not by the code that wrote them."""
import subprocess
import sys


def rgba(convert, path):
    """(width, height, pixels as 4-byte values row by row) of a picture file."""
    size = subprocess.run([convert, path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True, timeout=60).stdout.split()
    raw = subprocess.run([convert, path, "-depth", "8", "rgba:-"], check=True,
                         capture_output=True, timeout=60).stdout
    width, height = int(size[0]), int(size[1])
    if len(raw) != width * height * 4:
        sys.exit(f"FAIL: {path}: {len(raw)} bytes for {width} x {height} pixels")
    return width, height, [raw[i:i + 4] for i in range(0, len(raw), 4)]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    convert, small_path = sys.argv[1], sys.argv[2]
    width, height, small = rgba(convert, small_path)
    if (width, height) != (32, 32):
        sys.exit(f"FAIL: {small_path} is {width} x {height}, not 32 x 32")
    # A picture of one colour would pass any enlargement: the icon has several, and see-through
    # pixels as well as opaque ones.
    if len(set(small)) < 3 or not any(p[3] == 0 for p in small) or not any(p[3] == 255 for p in small):
        sys.exit(f"FAIL: {small_path} has too few colours to tell an enlargement by")
    failed = False
    for argument in sys.argv[3:]:
        size_text, path = argument.split("=", 1)
        size = int(size_text)
        factor = size // 32
        big_width, big_height, big = rgba(convert, path)
        if (big_width, big_height) != (size, size):
            print(f"FAIL: {path} is {big_width} x {big_height}, not {size} x {size}")
            failed = True
            continue
        wrong = [(x, y) for y in range(size) for x in range(size)
                 if big[y * size + x] != small[(y // factor) * 32 + x // factor]]
        if wrong:
            x, y = wrong[0]
            print(f"FAIL: {path}: {len(wrong)} pixels are not the 32 x 32 icon's enlarged {factor} "
                  f"times, the first at ({x}, {y}): {big[y * size + x].hex()}, expected "
                  f"{small[(y // factor) * 32 + x // factor].hex()}")
            failed = True
        else:
            print(f"{path}: the 32 x 32 icon enlarged {factor} times, pixel for pixel")
    sys.exit(1 if failed else 0)


main()
