/*
 * Builds GIF 87a files from indexed pictures. lzw_compress turns palette indexes into an LZW code
 * stream, and BitPacker packs the codes into bytes from the least significant bit. The code table
 * is a dense array indexed by prefix code and next pixel, and the code width grows in step with
 * the table count a decoder keeps. encode_gif87a writes the header, palette and image descriptor,
 * then cuts the compressed codes into length-prefixed sub-blocks.
 */
#include "tools/gif-encode/gif_encoder.h"

#include <algorithm>
#include <stdexcept>

namespace bomo::tools {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;  // codes 0..4095

// Pending bits sit at the bottom of bits_. For example, put(32, 6) stores 32 with 6 bits pending,
// then put(5, 6) makes 32 | 5<<6 = 0x160 with 12 pending, which emits byte 0x60 and keeps 0x1 with
// 4 pending. At most 7 + 12 bits are ever pending.
class BitPacker {
  public:
    explicit BitPacker(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(int code, int width) {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Emits the last partial byte with zero high bits and resets, so the packer can start again.
    void flush() {
        if (count_ > 0)
            out_.push_back(static_cast<std::uint8_t>(bits_ & 0xFF));
        bits_ = 0;
        count_ = 0;
    }

  private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// Little-endian, as GIF stores its 16-bit fields.
void put_u16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> lzw_compress(std::span<const std::uint8_t> indexes, int min_code_size) {
    // Outside 2 to 8 the alphabet would not fit the code scheme or a byte of pixel value.
    if (min_code_size < 2 || min_code_size > 8)
        throw std::invalid_argument("LZW minimum code size must be 2 to 8");
    const int alphabet = 1 << min_code_size;
    const int clear = alphabet;
    const int end = clear + 1;

    // child[prefix * alphabet + pixel]: the code of prefix + pixel, or -1.
    std::vector<std::int16_t> child(static_cast<std::size_t>(kTableSize * alphabet), -1);
    int width = min_code_size + 1;
    int next = end + 1;
    auto restart = [&] {
        std::fill(child.begin(), child.end(), std::int16_t{-1});
        width = min_code_size + 1;
        next = end + 1;
    };
    // After each code the decoder counts one more table entry and widens its
    // codes once that count passes the current width; mirror it exactly.
    auto count_entry = [&] {
        if (next < kTableSize) {
            ++next;
            if (next > (1 << width) && width < kMaxCodeBits)
                ++width;
        }
    };

    std::vector<std::uint8_t> out;
    BitPacker bits(out);
    // Every stream starts with a clear code at the starting width.
    bits.put(clear, width);
    if (!indexes.empty()) {
        int prefix = indexes[0];
        if (prefix >= alphabet)
            throw std::invalid_argument("pixel value too large for the code size");
        for (std::size_t i = 1; i < indexes.size(); ++i) {
            const int c = indexes[i];
            if (c >= alphabet)
                throw std::invalid_argument("pixel value too large for the code size");
            auto& slot = child[static_cast<std::size_t>(prefix * alphabet + c)];
            // A known prefix + pixel only extends the current string. An unknown one emits the
            // prefix, records prefix + pixel as a new code, and starts again from the pixel alone.
            if (slot >= 0) {
                prefix = slot;
                continue;
            }
            bits.put(prefix, width);
            if (next < kTableSize) {
                slot = static_cast<std::int16_t>(next);
                count_entry();
            } else {
                // With the table full, no entry is added; a clear code at the current width resets
                // both sides to a fresh table and the starting width.
                bits.put(clear, width);
                restart();
            }
            prefix = c;
        }
        bits.put(prefix, width);
        // The decoder counts an entry after this last code too, so the end code has to be sent at
        // the width that follows.
        count_entry();
    }
    bits.put(end, width);
    bits.flush();
    return out;
}

std::vector<std::uint8_t> encode_gif87a(const IndexedPicture& picture) {
    // Rejects any transparent pixel, because the file written carries no transparency.
    for (std::uint8_t t : picture.transparent) {
        if (t != 0)
            throw std::invalid_argument("a stored picture has no transparent pixels");
    }
    // Width and height have to fit the 16-bit screen and image fields.
    if (picture.width < 1 || picture.height < 1 || picture.width > 0xFFFF ||
        picture.height > 0xFFFF)
        throw std::invalid_argument("picture size out of range");

    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '7', 'a'};
    // Logical screen descriptor.
    put_u16(out, picture.width);
    put_u16(out, picture.height);
    // Global table present (80), 4 bits of colour resolution (30), not
    // sorted, 2^(3+1) = 16 entries (03).
    out.push_back(0xB3);
    out.push_back(0);  // background colour index
    out.push_back(0);  // no pixel aspect given
    // Exactly 16 palette entries, as R, G, B, matching the table size in the packed byte.
    for (std::uint32_t rgb : picture.palette) {
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb));
    }
    // Image descriptor: at (0, 0), full size, no local table, not interlaced.
    out.push_back(0x2C);
    put_u16(out, 0);
    put_u16(out, 0);
    put_u16(out, picture.width);
    put_u16(out, picture.height);
    out.push_back(0);
    // Image data.
    out.push_back(kGifMinCodeSize);
    const std::vector<std::uint8_t> codes = lzw_compress(picture.indexes, kGifMinCodeSize);
    // The codes go out in runs of at most 255 bytes, each after its length; for example 600 bytes
    // become blocks of 255, 255 and 90.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                   codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    out.push_back(0);     // the empty sub-block
    out.push_back(0x3B);  // trailer
    return out;
}

}  // namespace bomo::tools
