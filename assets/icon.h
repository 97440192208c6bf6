#pragma once

#include <cstdint>
#include <vector>

namespace bomo {

// The window icon as 32 x 32 pixels, 0xAARRGGBB, row by row from the top;
// alpha 0 where the icon's mask makes it transparent.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Decoded from the icon file built into the program.
IconImage window_icon();

}  // namespace bomo
