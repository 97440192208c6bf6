/*
 * Shared helpers for the asset tests: the palette each slot's stored picture must have, a reader
 * for little-endian fields in GIF bytes, and loading of a committed picture source or of a slot's
 * built-in GIF. They also supply pixel-set geometry: where collects the pixels a predicate picks,
 * component floods outward from one start pixel, and bounds reduces either result to an inclusive
 * Box. to_string spells out that Box in failure messages. The palettes are function-local statics,
 * built on first use and returned by reference.
 */
#include "tests/assets/asset_test_support.h"

#include <algorithm>

#include "assets/stored_pictures.h"

namespace bomo::asset_tests {

const std::vector<Rgb>& figure_palette() {
    // Two set entries and fourteen zeros, kept at 16 so the list matches the GIF's full 16-entry
    // colour table entry by entry.
    static const std::vector<Rgb> palette{0x000000, 0xFFFFFF, 0, 0, 0, 0, 0, 0,
                                          0,        0,        0, 0, 0, 0, 0, 0};
    return palette;
}

const std::vector<Rgb>& dummy_palette() {
    static const std::vector<Rgb> palette{
        0x000000, 0x434A52, 0x733D33, 0x8E6F57, 0x96736F, 0xBF855E, 0xAF8673, 0x9F848C,
        0xC78C6B, 0xBD8D7F, 0xCF9573, 0xCE948E, 0xDEA77B, 0xE7AF8F, 0xFFC795, 0xFFFFFF};
    return palette;
}

const std::vector<Rgb>& nose_palette() {
    static const std::vector<Rgb> palette{
        0x000000, 0x7B3129, 0x424A52, 0xFF0000, 0x8C6B52, 0x94736B, 0xAD8473, 0xBF865F,
        0x9C848C, 0xBD8C7B, 0xCE9473, 0xCE948C, 0xDEA57B, 0xE7AD8C, 0xFFC694, 0xFFFFFF};
    return palette;
}

// The three dummy slots share one palette; kao has its own, and every other slot gets the figure
// palette.
const std::vector<Rgb>& palette_of(Slot slot) {
    switch (slot) {
        case Slot::kao:
            return nose_palette();
        case Slot::bomo:
        case Slot::bomoho0:
        case Slot::bomoho1:
            return dummy_palette();
        default:
            return figure_palette();
    }
}

std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    // Low byte first: bytes 0x40, 0x00 give 64. The caller keeps at + 1 inside the span.
    return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

tools::IndexedPicture source(const std::string& name) {
    const std::string dir = BOMO_ASSET_SOURCE_DIR;
    // "icon" is the one name read from the top of the source directory; any other name, such as
    // "kao", becomes dir/pictures/kao.txt.
    return tools::read_picture_source(name == "icon" ? dir + "/icon.txt"
                                                     : dir + "/pictures/" + name + ".txt");
}

PalettePicture stored(Slot slot) {
    return decode_gif(stored_gif(slot));
}

std::string to_string(const Box& b) {
    return "columns " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", rows " +
           std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

Box bounds(const std::vector<Point>& points) {
    // Starts inverted so the first point sets all four sides; an empty set comes back as this box,
    // which no picture's bounds equal.
    Box b{1 << 20, 1 << 20, -1, -1};
    for (const Point& p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

std::vector<Point> component(int width, int height, Point start,
                             const std::function<bool(int, int)>& inside, bool eight) {
    std::vector<Point> found;
    if (!inside(start.x, start.y))
        return found;
    std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
    std::vector<Point> todo{start};
    seen[static_cast<std::size_t>(start.y * width + start.x)] = 1;
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        found.push_back(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Skips the pixel itself and, for 4-connectivity, the four diagonals.
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0))
                    continue;
                const int x = p.x + dx;
                const int y = p.y + dy;
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                auto& s = seen[static_cast<std::size_t>(y * width + x)];
                if (s == 0 && inside(x, y)) {
                    s = 1;
                    todo.push_back({x, y});
                }
            }
        }
    }
    return found;
}

std::vector<Point> where(int width, int height, const std::function<bool(int, int)>& pick) {
    std::vector<Point> found;
    // Row by row, left to right, so found comes out in row order.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pick(x, y))
                found.push_back({x, y});
    return found;
}

}  // namespace bomo::asset_tests
