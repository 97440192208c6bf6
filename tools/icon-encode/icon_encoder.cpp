/*
 * Turns a kIconSide-square IndexedPicture into an .ico file holding one 4-bit image: file header,
 * directory entry, bitmap info header, a 16-entry B, G, R, 0 palette, colour rows bottom-up, then
 * a 1-bit mask whose set bits mark transparent pixels. icon_argb gives the same picture as
 * top-down 0xAARRGGBB words, with transparent pixels as 0.
 */
#include "tools/icon-encode/icon_encoder.h"

#include <stdexcept>

namespace bomo::tools {

namespace {

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

// Byte sizes of the file header, the directory entry and the bitmap info header.
constexpr std::uint32_t kHeaderBytes = 6;
constexpr std::uint32_t kEntryBytes = 16;
constexpr std::uint32_t kInfoHeaderBytes = 40;
// Each row of 4-bit colour and each row of 1-bit mask has to be a multiple of 4 bytes.
constexpr std::uint32_t kColourRowBytes = kIconSide / 2;  // 4 bits a pixel, a multiple of 4
constexpr std::uint32_t kMaskRowBytes = 4;                // 32 bits, a multiple of 4

}  // namespace

std::vector<std::uint8_t> encode_icon(const IndexedPicture& picture) {
    if (picture.width != kIconSide || picture.height != kIconSide)
        throw std::invalid_argument("the icon must be 32 x 32 pixels");

    std::vector<std::uint8_t> out;
    // Icon file header: reserved, type 1 (icon), one image.
    put_u16(out, 0);
    put_u16(out, 1);
    put_u16(out, 1);
    // Directory entry.
    out.push_back(kIconSide);  // width
    out.push_back(kIconSide);  // height
    out.push_back(16);         // colours
    out.push_back(0);          // reserved
    put_u16(out, 1);           // planes
    put_u16(out, 4);           // bits per pixel
    put_u32(out, kIconImageBytes);
    // The image starts right after the header and the single entry, at byte 6 + 16 = 22.
    put_u32(out, kHeaderBytes + kEntryBytes);
    // Bitmap header: the height counts the colour and the mask halves.
    put_u32(out, kInfoHeaderBytes);
    put_u32(out, kIconSide);
    // The height is doubled because the bitmap holds both the colour rows and the mask rows.
    put_u32(out, 2 * kIconSide);
    put_u16(out, 1);  // planes
    put_u16(out, 4);  // bits per pixel
    put_u32(out, 0);  // no compression
    // The bitmap's data size is one colour row plus one mask row for each of the kIconSide rows.
    put_u32(out, (kColourRowBytes + kMaskRowBytes) * kIconSide);
    for (int i = 0; i < 4; ++i)
        put_u32(out, 0);  // resolution x and y, colours used, colours important
    // The palette is stored as B, G, R, 0, the reverse of the 0xRRGGBB in memory.
    for (std::uint32_t rgb : picture.palette) {
        out.push_back(static_cast<std::uint8_t>(rgb));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    // Rows are written from the bottom up, two pixels a byte with the left one in the high nibble;
    // a transparent pixel writes entry 0 and is left to the mask.
    for (int y = kIconSide - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSide; x += 2) {
            const int hi = picture.transparent_at(x, y) ? 0 : picture.at(x, y);
            const int lo = picture.transparent_at(x + 1, y) ? 0 : picture.at(x + 1, y);
            out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        }
    }
    // A set bit marks a transparent pixel, with the leftmost pixel in 0x80; the 4 bytes cover one
    // row's 32 pixels.
    for (int y = kIconSide - 1; y >= 0; --y) {
        for (int byte = 0; byte < 4; ++byte) {
            int bits = 0;
            for (int b = 0; b < 8; ++b) {
                if (picture.transparent_at(byte * 8 + b, y))
                    bits |= 0x80 >> b;
            }
            out.push_back(static_cast<std::uint8_t>(bits));
        }
    }
    return out;
}

// Rows run top-down here, unlike the file; opaque pixels get alpha FF over their palette colour.
std::vector<std::uint32_t> icon_argb(const IndexedPicture& picture) {
    std::vector<std::uint32_t> argb;
    argb.reserve(picture.indexes.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            argb.push_back(picture.transparent_at(x, y)
                               ? 0u
                               : 0xFF000000u | picture.palette[picture.at(x, y)]);
        }
    }
    return argb;
}

}  // namespace bomo::tools
