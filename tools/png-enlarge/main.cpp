// bomo-png-enlarge IN.png FACTOR OUT.png
// Writes IN.png enlarged FACTOR times (a whole number from 1 to 64) as OUT.png: every pixel
// becomes a FACTOR x FACTOR block of the same colour, so that a pixel picture stays sharp. The
// alpha channel is kept when IN.png has one.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <system_error>
#include <vector>

#include "png_file.h"

namespace {

constexpr int largest_factor = 64;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bomo-png-enlarge IN.png FACTOR OUT.png\n");
        return 2;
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
        const int width = in.width * factor;
        const int height = in.height * factor;
        std::vector<std::uint32_t> out;
        out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = &in.pixels[static_cast<std::size_t>(y / factor) *
                                         static_cast<std::size_t>(in.width)];
            for (int x = 0; x < width; ++x) {
                out.push_back(row[x / factor]);
            }
        }
        const std::string written = bomo::tools::write_png(argv[3], width, height, out, in.alpha);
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
