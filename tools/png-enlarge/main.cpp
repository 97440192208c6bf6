// bomo-png-enlarge IN.png FACTOR OUT.png [PADDING RRGGBB]
// Writes IN.png enlarged FACTOR times (a whole number from 1 to 64) as OUT.png: every pixel
// becomes a FACTOR x FACTOR block of the same colour, so that a pixel picture stays sharp. The
// alpha channel is kept when IN.png has one. With PADDING and a colour, the enlarged picture
// stands in the middle of a field PADDING pixels wider on every side, opaque in that colour, its
// transparent pixels showing the field (a maskable icon keeps its picture in the safe zone so).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/common/png_file.h"

namespace {

constexpr int largest_factor = 64;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: bomo-png-enlarge IN.png FACTOR OUT.png [PADDING RRGGBB]\n");
        return 2;
    }
    int padding = 0;
    std::uint32_t field = 0;
    if (argc == 6) {
        const std::string_view pad_text = argv[4];
        const std::string_view field_text = argv[5];
        const auto pad =
            std::from_chars(pad_text.data(), pad_text.data() + pad_text.size(), padding);
        const auto colour =
            std::from_chars(field_text.data(), field_text.data() + field_text.size(), field, 16);
        if (pad.ec != std::errc{} || pad.ptr != pad_text.data() + pad_text.size() || padding < 0 ||
            padding > 4096 || colour.ec != std::errc{} || field_text.size() != 6 ||
            colour.ptr != field_text.data() + field_text.size()) {
            std::fprintf(stderr,
                         "bomo-png-enlarge: PADDING must be 0 to 4096 and the colour RRGGBB\n");
            return 2;
        }
        field |= 0xFF000000u;
    }
    const std::string_view factor_text = argv[2];
    int factor = 0;
    const auto [end, error] =
        std::from_chars(factor_text.data(), factor_text.data() + factor_text.size(), factor);
    if (error != std::errc{} || end != factor_text.data() + factor_text.size() || factor < 1 ||
        factor > largest_factor) {
        std::fprintf(stderr,
                     "bomo-png-enlarge: FACTOR must be a whole number from 1 to %d, not '%s'\n",
                     largest_factor, argv[2]);
        return 2;
    }
    try {
        const bomo::tools::PngPicture in = bomo::tools::read_png(argv[1]);
        const int inner_width = in.width * factor;
        const int inner_height = in.height * factor;
        const int width = inner_width + 2 * padding;
        const int height = inner_height + 2 * padding;
        std::vector<std::uint32_t> out(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height), field);
        for (int y = 0; y < inner_height; ++y) {
            const auto* row = &in.pixels[static_cast<std::size_t>(y / factor) *
                                         static_cast<std::size_t>(in.width)];
            for (int x = 0; x < inner_width; ++x) {
                std::uint32_t pixel = row[x / factor];
                if (argc == 6) {
                    // Seen over the field, opaque.
                    const std::uint32_t alpha = pixel >> 24;
                    std::uint32_t over = 0xFF000000u;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        const std::uint32_t top = (pixel >> shift) & 0xFF;
                        const std::uint32_t bottom = (field >> shift) & 0xFF;
                        over |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
                    }
                    pixel = over;
                }
                out[static_cast<std::size_t>(y + padding) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x + padding)] = pixel;
            }
        }
        const std::string written =
            bomo::tools::write_png(argv[3], width, height, out, in.alpha && argc == 4);
        if (!written.empty()) {
            std::fprintf(stderr, "bomo-png-enlarge: %s\n", written.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bomo-png-enlarge: %s\n", e.what());
        return 1;
    }
    return 0;
}
