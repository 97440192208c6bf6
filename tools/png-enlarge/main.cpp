// bomo-png-enlarge IN.png FACTOR OUT.png [PADDING RRGGBB]
// Enlarges a picture by a whole number FACTOR: each pixel becomes a block of
// FACTOR x FACTOR pixels of its colour, nothing smoothed. With PADDING and a
// colour, the enlarged picture stands in the middle of a field PADDING pixels
// wider on every side, opaque in that colour, its transparent pixels showing
// the field (a maskable icon keeps its picture inside the safe zone so).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_file.h"

namespace {

bool read_number(const char* text, int low, int high, int base, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, base);
    if (*text == '\0' || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// `over` seen through `pixel`'s transparency (0xAARRGGBB), opaque.
std::uint32_t over_field(std::uint32_t pixel, std::uint32_t field) {
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t top = (pixel >> shift) & 0xFF;
        const std::uint32_t bottom = (field >> shift) & 0xFF;
        out |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int factor = 0;
    int padding = 0;
    int field = -1;
    if ((argc != 4 && argc != 6) || !read_number(argv[2], 1, 256, 10, factor) ||
        (argc == 6 &&
         (!read_number(argv[4], 0, 4096, 10, padding) || std::string(argv[5]).size() != 6 ||
          !read_number(argv[5], 0, 0xFFFFFF, 16, field)))) {
        std::fprintf(stderr,
                     "usage: bomo-png-enlarge IN.png FACTOR OUT.png [PADDING RRGGBB]\n"
                     "  FACTOR 1 to 256, PADDING 0 to 4096 pixels on each side\n");
        return 2;
    }
    bomo::tools::Picture in;
    std::string error = bomo::tools::read_png(argv[1], in);
    if (!error.empty()) {
        std::fprintf(stderr, "bomo-png-enlarge: %s\n", error.c_str());
        return 1;
    }
    const int width = in.width * factor + 2 * padding;
    const int height = in.height * factor + 2 * padding;
    const bool padded = field >= 0;
    const std::uint32_t ground = padded ? 0xFF000000u | static_cast<std::uint32_t>(field) : 0u;
    std::vector<std::uint32_t> out(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height), ground);
    for (int y = 0; y < in.height * factor; ++y) {
        for (int x = 0; x < in.width * factor; ++x) {
            const std::uint32_t pixel =
                in.pixels[static_cast<std::size_t>((y / factor) * in.width + x / factor)];
            out[static_cast<std::size_t>((y + padding) * width + x + padding)] =
                padded ? over_field(pixel, ground) : pixel;
        }
    }
    error = bomo::tools::write_png(argv[3], width, height, out, !padded);
    if (!error.empty()) {
        std::fprintf(stderr, "bomo-png-enlarge: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
