#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bomo::tools {

// A picture as 0xAARRGGBB pixels, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads any PNG file into `picture`, its colours as 8-bit RGBA. Returns an
// error text, empty on success.
std::string read_png(const std::string& path, Picture& picture);

// Writes pixels (0xAARRGGBB when `alpha`, else 0x..RRGGBB), row by row from
// the top, as a PNG file. Returns an error text, empty on success.
std::string write_png(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels, bool alpha = false);

// A picture read from a PNG file: its pixels as 0xAARRGGBB, row by row from the top, and whether
// the file had an alpha channel.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool alpha = false;
};

// Reads a PNG file of any colour type and depth as 8-bit RGBA. Throws std::runtime_error when it
// cannot.
PngPicture read_png(const std::string& path);

}  // namespace bomo::tools
