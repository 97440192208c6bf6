#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "scene/geometry.h"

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
    bool operator==(const PalettePicture&) const = default;
};

// Decodes the first image of a GIF file held in memory. Throws
// std::runtime_error if the bytes are not a GIF or a pixel names no palette
// entry.
using GifDecoder = std::function<PalettePicture(std::span<const std::uint8_t>)>;

// The platform's own decoder of the stored pictures. Every platform edge
// supplies it (platform/<name>/<name>_pictures.cpp, the library
// bomo::pictures) with the decoder that platform has; all of them give the
// same palette and the same indexes.
PalettePicture decode_gif(std::span<const std::uint8_t> bytes);

}  // namespace bomo
