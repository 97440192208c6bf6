#pragma once

#include <cstdint>
#include <span>

#include "assets/icon.h"

namespace bomo {

// Reads the first image of an icon file held in memory: a bitmap of 1, 4 or
// 8 bits a pixel with its palette, followed by the 1-bit mask, both stored
// bottom row first. Pixels come out as 0xAARRGGBB with alpha 0 where the
// mask is set. Throws std::runtime_error on a malformed or truncated file.
IconImage read_icon_file(std::span<const std::uint8_t> bytes);

}  // namespace bomo
