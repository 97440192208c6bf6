// The stored pictures' bytes, field by field, as built into the program.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "assets/stored_pictures.h"
#include "scene/layout.h"
#include "tests/assets/asset_test_support.h"

namespace bomo::asset_tests {
namespace {

// Reads the image data's codes, least significant bit first, with the
// textbook decoder's widths: 6 bits after a clear code, one more each time
// the next free entry reaches the current width's limit, at most 12.
struct CodeWalk {
    // Filled by walk_codes: every code read, clear and end included, the pixel indexes they stand
    // for, the bits read through the end code, and an empty fault unless the walk stopped early.
    std::vector<int> codes;
    std::vector<std::uint8_t> pixels;
    std::size_t bits_used = 0;
    std::string fault;
};

// With a minimum code size of 5, codes 0 to 31 are literals, 32 clears and 33 ends; only 0 to 15
// are treated as pixels because the palette has 16 entries.
CodeWalk walk_codes(const std::vector<std::uint8_t>& data) {
    CodeWalk walk;
    std::size_t bit = 0;
    // Gathers width bits, bit i of the code from bit bit % 8 of byte bit / 8; a first byte 0x20
    // read 6 bits wide gives 32, the clear code. Returns -1 once the data runs out.
    auto read = [&](int width) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            if (bit / 8 >= data.size())
                return -1;
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        }
        return code;
    };
    std::vector<std::vector<std::uint8_t>> table;
    int width = 6;
    int prev = -1;
    auto reset = [&] {
        // Entries 16 to 33 stay empty so a code naming them fails the lookup below; the next free
        // entry is 34.
        table.assign(34, {});
        for (int i = 0; i < 16; ++i)
            table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
        width = 6;
        prev = -1;
    };
    reset();
    for (;;) {
        const int code = read(width);
        if (code < 0) {
            walk.fault = "the data ends without an end code";
            return walk;
        }
        walk.codes.push_back(code);
        if (code == 33)
            break;
        if (code == 32) {
            reset();
            continue;
        }
        if (code >= 16 && code < 32) {
            walk.fault = "code " + std::to_string(code) + " names no pixel";
            return walk;
        }
        const auto next = static_cast<int>(table.size());
        std::vector<std::uint8_t> entry;
        if (code < next && !table[static_cast<std::size_t>(code)].empty()) {
            entry = table[static_cast<std::size_t>(code)];
        } else if (code == next && prev >= 0) {
            entry = table[static_cast<std::size_t>(prev)];
            entry.push_back(entry.front());
        } else {
            walk.fault = "code " + std::to_string(code) + " is not in the table yet";
            return walk;
        }
        walk.pixels.insert(walk.pixels.end(), entry.begin(), entry.end());
        // No entry follows the first code after a clear, and none once the table holds 4096.
        if (prev >= 0 && next < 4096) {
            auto grown = table[static_cast<std::size_t>(prev)];
            grown.push_back(entry.front());
            table.push_back(grown);
            // When the table reaches 64 entries at width 6, the next free entry 64 needs 7 bits,
            // so the next code is read 7 wide.
            if (static_cast<int>(table.size()) == (1 << width) && width < 12)
                ++width;
        }
        prev = code;
    }
    walk.bits_used = bit;
    return walk;
}

class StoredGifLayout : public ::testing::TestWithParam<Slot> {
  protected:
    std::span<const std::uint8_t> bytes() const { return stored_gif(GetParam()); }
    const layout::SlotLayout& slot() const { return layout::slot_layout(GetParam()); }
};

TEST_P(StoredGifLayout, HeaderAndLogicalScreen) {
    const auto b = bytes();
    // 72 bytes cover the 6-byte signature, the 7-byte screen descriptor, the 48-byte colour table,
    // the 10-byte image descriptor and the code size byte, so every fixed offset below is in
    // range.
    ASSERT_GT(b.size(), 72u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF87a");
    EXPECT_EQ(u16(b, 6), static_cast<std::uint32_t>(slot().width));
    EXPECT_EQ(u16(b, 8), static_cast<std::uint32_t>(slot().height));
    EXPECT_EQ(b[10], 0xB3) << "global table, 4-bit colour resolution, not sorted, 16 entries";
    EXPECT_EQ(b[11], 0) << "background colour index";
    EXPECT_EQ(b[12], 0) << "pixel aspect";
}

TEST_P(StoredGifLayout, GlobalColourTable) {
    const auto b = bytes();
    const std::vector<Rgb>& expected = palette_of(GetParam());
    ASSERT_EQ(expected.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        // Entry i is three bytes, red, green, blue, from offset 13 + 3i, packed as 0xRRGGBB to
        // compare with Rgb.
        const std::uint32_t rgb = static_cast<std::uint32_t>(b[13 + 3 * i]) << 16 |
                                  static_cast<std::uint32_t>(b[14 + 3 * i]) << 8 | b[15 + 3 * i];
        EXPECT_EQ(rgb, expected[i]) << "entry " << i;
    }
}

TEST_P(StoredGifLayout, OneFullImageWithoutExtensions) {
    const auto b = bytes();
    // Right after the table comes the image descriptor: no extension block.
    EXPECT_EQ(b[61], 0x2C);
    // The image sits at 0, 0 and fills the logical screen.
    EXPECT_EQ(u16(b, 62), 0u);
    EXPECT_EQ(u16(b, 64), 0u);
    EXPECT_EQ(u16(b, 66), static_cast<std::uint32_t>(slot().width));
    EXPECT_EQ(u16(b, 68), static_cast<std::uint32_t>(slot().height));
    EXPECT_EQ(b[70], 0) << "no local table, not interlaced";
    EXPECT_EQ(b[71], 5) << "LZW minimum code size";
}

TEST_P(StoredGifLayout, SubBlocksEmptyBlockAndTrailer) {
    const auto b = bytes();
    std::size_t at = 72;
    int blocks = 0;
    while (at < b.size() && b[at] != 0) {
        EXPECT_LE(b[at], 255);
        at += 1 + b[at];
        ++blocks;
    }
    // The loop can also stop by running off the end; this makes sure the zero length byte and the
    // trailer after it exist before they are read.
    ASSERT_LT(at + 1, b.size()) << "no empty sub-block";
    EXPECT_GE(blocks, 1);
    EXPECT_EQ(b[at], 0);
    EXPECT_EQ(b[at + 1], 0x3B) << "trailer";
    EXPECT_EQ(at + 2, b.size()) << "nothing after the trailer";
}

TEST_P(StoredGifLayout, CodesOpenWithClearAndEndWithEnd) {
    const auto b = bytes();
    std::vector<std::uint8_t> data;
    // Joins the sub-blocks' payloads, dropping their length bytes, into one stream of codes.
    for (std::size_t at = 72; at < b.size() && b[at] != 0; at += 1 + b[at])
        data.insert(data.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    b.begin() + static_cast<std::ptrdiff_t>(at + 1 + b[at]));
    const CodeWalk walk = walk_codes(data);
    ASSERT_EQ(walk.fault, "");
    ASSERT_FALSE(walk.codes.empty());
    EXPECT_EQ(walk.codes.front(), 32) << "the first code is the clear code";
    EXPECT_EQ(walk.codes.back(), 33) << "the last code is the end code";
    // Bits rounded up to whole bytes: 24 bits give 3, so the data ends in the byte that holds the
    // end code's last bit.
    EXPECT_EQ((walk.bits_used + 7) / 8, data.size()) << "data left after the end code";
    // The textbook reading gives the same pixels as giflib.
    EXPECT_EQ(walk.pixels, stored(GetParam()).indexes);
}

INSTANTIATE_TEST_SUITE_P(AllSlots, StoredGifLayout,
                         ::testing::Values(Slot::kao, Slot::bomo, Slot::bomoho1, Slot::bomoho0,
                                           Slot::hito, Slot::naguru, Slot::keru, Slot::aruku1,
                                           Slot::aruku0),
                         [](const auto& info) {
                             std::string name{layout::slot_name(info.param)};
                             std::erase(name, '(');
                             std::erase(name, ')');
                             return name;
                         });

TEST(StoredGifs, SharedPicturesAreTheSameBytes) {
    // Shared slots must be byte-identical, not only equal once decoded.
    const auto bomo = stored_gif(Slot::bomo);
    const auto bomoho0 = stored_gif(Slot::bomoho0);
    EXPECT_TRUE(std::equal(bomo.begin(), bomo.end(), bomoho0.begin(), bomoho0.end()));
    const auto hito = stored_gif(Slot::hito);
    const auto aruku0 = stored_gif(Slot::aruku0);
    EXPECT_TRUE(std::equal(hito.begin(), hito.end(), aruku0.begin(), aruku0.end()));
}

}  // namespace
}  // namespace bomo::asset_tests
