/*
 * Decodes the first image of an icon file held in memory into 0xAARRGGBB pixels. Reader reads
 * little-endian integers at absolute offsets and throws on any read past the end, so every header
 * field and pixel lookup is bounds-checked. read_icon_file goes from the icon directory to the
 * bitmap header, then the palette, the colour rows and the mask rows, and turns the rows so the
 * top comes first.
 */
#include "assets/icon_file.h"

#include <stdexcept>
#include <string>

#include "assets/stored_pictures.h"

namespace bomo {

namespace {

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t u8(std::size_t at) const {
        need(at, 1);
        return bytes_[at];
    }
    std::uint32_t u16(std::size_t at) const {
        need(at, 2);
        return bytes_[at] | static_cast<std::uint32_t>(bytes_[at + 1]) << 8;
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    void need(std::size_t at, std::size_t n) const {
        // The test is n > size - at, made after at <= size holds, so at + n is never computed and
        // cannot overflow.
        if (at > bytes_.size() || n > bytes_.size() - at)
            throw std::runtime_error("icon file: truncated");
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("icon file: ") + what);
}

}  // namespace

IconImage read_icon_file(std::span<const std::uint8_t> bytes) {
    const Reader in(bytes);
    if (in.u16(0) != 0 || in.u16(2) != 1 || in.u16(4) < 1)
        fail("not an icon file");
    // The first directory entry says where its image lies.
    const std::size_t image = in.u32(6 + 12);
    const std::uint32_t header_size = in.u32(image);
    if (header_size < 40)
        fail("unknown bitmap header");
    const auto width = static_cast<int>(in.u32(image + 4));
    // The stored height covers both the colour bitmap and the mask, so a 32 x 32 icon stores 64.
    const auto height = static_cast<int>(in.u32(image + 8)) / 2;  // colour and mask halves
    const std::uint32_t bits = in.u16(image + 14);
    if (in.u32(image + 16) != 0)
        fail("compressed bitmaps are not read");
    if (width < 1 || height < 1 || width > 256 || height > 256)
        fail("bad image size");
    if (bits != 1 && bits != 4 && bits != 8)
        fail("only 1, 4 and 8 bits a pixel are read");

    std::uint32_t colours = in.u32(image + 32);
    if (colours == 0)
        colours = 1u << bits;
    if (colours > 256)
        fail("bad palette size");
    const std::size_t palette = image + header_size;
    const std::size_t pixels = palette + 4 * colours;
    // Rows are padded to whole 32-bit words. At 32 pixels, a 4-bit colour row takes 16 bytes and a
    // mask row takes 4.
    const std::size_t colour_row = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    const std::size_t mask_row = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    const std::size_t mask = pixels + colour_row * static_cast<std::size_t>(height);
    // One check at the far end of the mask covers the colour rows that come before it.
    in.need(mask, mask_row * static_cast<std::size_t>(height));

    IconImage icon{width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) *
                                              static_cast<std::size_t>(height))};
    for (int y = 0; y < height; ++y) {
        const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            const std::uint32_t byte = in.u8(pixels + stored_row * colour_row + bit / 8);
            // Pixels are packed high bits first. At 4 bits, x = 3 starts at bit 12, so byte 1 is
            // shifted right by 0 and its low nibble is kept.
            const std::uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= colours)
                fail("a pixel names no palette entry");
            const std::size_t entry = palette + 4 * index;
            // Palette entries are stored as blue, green, red, then an unused byte.
            const std::uint32_t rgb = in.u8(entry + 2) << 16 | in.u8(entry + 1) << 8 | in.u8(entry);
            const std::uint32_t m =
                in.u8(mask + stored_row * mask_row + static_cast<std::size_t>(x) / 8);
            const bool transparent = ((m >> (7 - x % 8)) & 1) != 0;
            icon.argb[static_cast<std::size_t>(y * width + x)] =
                transparent ? 0u : 0xFF000000u | rgb;
        }
    }
    return icon;
}

IconImage window_icon() {
    return read_icon_file(stored_icon());
}

}  // namespace bomo
