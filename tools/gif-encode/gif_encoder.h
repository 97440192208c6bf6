#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/gif-encode/picture_source.h"

namespace bomo::tools {

// The minimum code size of our stored pictures: one more than the 4 bits a
// 16-entry palette needs, so the clear code is 32 and the end code 33.
inline constexpr int kGifMinCodeSize = 5;

// The LZW code stream of `indexes` (each below 2^min_code_size), codes
// packed from the least significant bit: a clear code first, then codes of
// growing width up to 12 bits (a clear code and a fresh table whenever the
// table fills), the end code last.
std::vector<std::uint8_t> lzw_compress(std::span<const std::uint8_t> indexes, int min_code_size);

// A complete GIF 87a file of the picture: the logical screen of its size, a
// global table of its 16 colours (packed byte B3), background 0, no aspect,
// no extensions, one full-size image at (0, 0) without a local table or
// interlacing, minimum code size 5, the codes in sub-blocks of at most 255
// bytes closed by an empty one, and the trailer 3B.
// Throws std::invalid_argument if the picture has a transparent pixel.
std::vector<std::uint8_t> encode_gif87a(const IndexedPicture& picture);

}  // namespace bomo::tools
