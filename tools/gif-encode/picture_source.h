#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bomo::tools {

// A picture as drawn in its text source: a 16-entry palette and one palette
// entry per pixel, row by row from the top. Only the icon has transparent
// pixels; they hold entry 0.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> transparent;  // 1 where transparent, one per pixel

    std::uint8_t at(int x, int y) const { return indexes[static_cast<std::size_t>(y * width + x)]; }
    bool transparent_at(int x, int y) const {
        return transparent[static_cast<std::size_t>(y * width + x)] != 0;
    }
};

// Reads the text of a picture source:
//   '#' starts a comment, to the end of the line; blank lines are skipped;
//   "size W H";
//   16 lines, one "RRGGBB" each: palette entries 0 to 15;
//   H lines of W characters, one hex digit per pixel (its palette entry),
//   or '.' for a transparent pixel.
// Throws std::runtime_error naming the line on a malformed source.
IndexedPicture parse_picture_source(std::string_view text);

// Reads and parses a picture source file; errors name the file.
IndexedPicture read_picture_source(const std::string& path);

// Writes bytes to a file; throws std::runtime_error on failure.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace bomo::tools
