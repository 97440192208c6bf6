#pragma once

#include <cstdint>
#include <vector>

#include "tools/gif-encode/picture_source.h"

namespace bomo::tools {

// The icon's one image: 32 x 32 pixels of 4 bits.
inline constexpr int kIconSide = 32;
// Its bytes in the icon file: the bitmap header, the palette, the colour
// pixels and the mask.
inline constexpr int kIconImageBytes = 40 + 16 * 4 + kIconSide * kIconSide / 2 + kIconSide * 4;
static_assert(kIconImageBytes == 744);

// A complete icon file of one image: the 6-byte header (reserved 0, type 1,
// one image), one 16-byte directory entry (32 x 32, 16 colours, 1 plane,
// 4 bits per pixel, 744 bytes at offset 22), then the image: a 40-byte
// bitmap header (width 32, height 64 for the colour and mask halves, 1 plane,
// 4 bits, no compression, image size 640), the palette as blue, green, red,
// 0, the 4-bit colour pixels and the 1-bit mask (1 = transparent), both
// bottom row first. Throws std::invalid_argument unless the picture is
// 32 x 32.
std::vector<std::uint8_t> encode_icon(const IndexedPicture& picture);

// The picture as 0xAARRGGBB, row by row from the top, alpha 0 where
// transparent.
std::vector<std::uint32_t> icon_argb(const IndexedPicture& picture);

}  // namespace bomo::tools
