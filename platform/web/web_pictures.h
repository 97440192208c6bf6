#pragma once

#include <cstdint>
#include <span>

#include "scene/palette_picture.h"

namespace bomo {

// Starts the browser's decoding of a stored GIF, so that decode_gif, which
// takes the pictures one by one, finds it under way or done. Decoding
// pictures side by side brings the first frame sooner.
void begin_decoding(std::span<const std::uint8_t> bytes);

}  // namespace bomo
