#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bomo::tools {

// Writes pixels (0xAARRGGBB when `alpha`, else 0x..RRGGBB), row by row from
// the top, as a PNG file. Returns an error text, empty on success.
std::string write_png(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels, bool alpha = false);

}  // namespace bomo::tools
