#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry.h"

namespace bomo {

// A stored picture as decoded: its palette and one palette entry per pixel,
// row by row from the top.
struct PalettePicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes;

    std::uint8_t at(int x, int y) const { return indexes[static_cast<std::size_t>(y * width + x)]; }
    // The picture in its colours.
    Picture to_picture() const;
};

// Decodes the first image of a GIF file held in memory (with giflib).
// Throws std::runtime_error if the bytes are not a GIF or a pixel names no
// palette entry.
PalettePicture decode_gif(std::span<const std::uint8_t> bytes);

}  // namespace bomo
