"""The window's first frame drawn from the places the window opens with and
the picture sources (assets/pictures/*.txt), with nothing of the game's own:
neither its compositor, nor its layout table, nor its picture encoder and
decoder. Writes a binary PPM of the 419 x 242 client area.

    first_frame_reference.py PICTURES_DIR OUT.ppm
"""

import pathlib
import sys

WIDTH, HEIGHT = 419, 242
WHITE = (255, 255, 255)

# The floor: left 32, top 176, 353 x 73 (its lowest rows lie below the client
# area), dark olive, in front of every slot.
FLOOR = (32, 176, 353, 73)
FLOOR_COLOUR = (64, 64, 0)

# Every slot at its place when the window opens, frontmost first, with the
# source file of the picture it holds then. The picture sources lie below the
# client area; they are drawn all the same, so that one drawn where it could
# be seen would show.
SLOTS = [
    ("kao", 352, 133, "kao"),
    ("bomo", 352, 112, "bomoho0"),
    ("bomoho(1)", 264, 288, "bomoho1"),
    ("bomoho(0)", 208, 288, "bomoho0"),
    ("hito", 32, 112, "aruku0"),
    ("naguru", 104, 336, "naguru"),
    ("keru", 72, 272, "keru"),
    ("aruku(1)", 152, 264, "aruku1"),
    ("aruku(0)", 112, 264, "aruku0"),
]
# Every slot is 32 pixels wide; the nose band is 22 high, the others 64.
SIZES = {"kao": (32, 22)}
DEFAULT_SIZE = (32, 64)


def read_picture(path):
    """A picture source: 'size W H', 16 palette lines RRGGBB, then H rows of
    W hex digits; '#' starts a comment."""
    lines = []
    for raw in path.read_text().splitlines():
        line = raw.split("#", 1)[0].strip()
        if line:
            lines.append(line)
    words = lines[0].split()
    if words[0] != "size" or len(words) != 3:
        sys.exit(f"{path}: no size line")
    width, height = int(words[1]), int(words[2])
    palette = [tuple(int(entry[i : i + 2], 16) for i in (0, 2, 4)) for entry in lines[1:17]]
    rows = lines[17:]
    if len(palette) != 16 or len(rows) != height or any(len(r) != width for r in rows):
        sys.exit(f"{path}: not a {width} x {height} picture with 16 colours")
    return width, height, [[palette[int(c, 16)] for c in row] for row in rows]


def main():
    pictures_dir = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    frame = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def fill(left, top, width, height, colour_at):
        for y in range(max(top, 0), min(top + height, HEIGHT)):
            for x in range(max(left, 0), min(left + width, WIDTH)):
                frame[y][x] = colour_at(x - left, y - top)

    for name, left, top, source in reversed(SLOTS):
        width, height, pixels = read_picture(pictures_dir / f"{source}.txt")
        if (width, height) != SIZES.get(name, DEFAULT_SIZE):
            sys.exit(f"the picture of {name} is {width} x {height}")
        fill(left, top, width, height, lambda x, y: pixels[y][x])
    fill(*FLOOR, lambda x, y: FLOOR_COLOUR)

    data = bytearray(f"P6\n{WIDTH} {HEIGHT}\n255\n".encode())
    for row in frame:
        for colour in row:
            data.extend(colour)
    out.write_bytes(bytes(data))


main()
