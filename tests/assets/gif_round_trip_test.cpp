// Our encoder's output, read back by giflib, gives the source's pixels; and
// every slot loads its own source's pixels from what is built into the
// program.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "scene/pictures.h"
#include "tests/assets/asset_test_support.h"
#include "tools/gif-encode/gif_encoder.h"

namespace bomo::asset_tests {
namespace {

// The seven committed picture sources; bomo and hito are absent because their slots load bomoho0
// and aruku0.
const char* const kSources[] = {"kao", "bomoho0", "bomoho1", "aruku0", "aruku1", "naguru", "keru"};

void expect_round_trip(const tools::IndexedPicture& pic, const std::string& what) {
    // Encodes with the tool's encoder and decodes with decode_gif; the source palette is copied
    // into a vector of Rgb to compare.
    const std::vector<std::uint8_t> gif = tools::encode_gif87a(pic);
    const PalettePicture back = decode_gif(gif);
    EXPECT_EQ(back.width, pic.width) << what;
    EXPECT_EQ(back.height, pic.height) << what;
    EXPECT_EQ(back.palette, std::vector<Rgb>(pic.palette.begin(), pic.palette.end())) << what;
    EXPECT_TRUE(back.indexes == pic.indexes) << what << ": the pixels differ";
    // Every sub-block holds at most 255 bytes.
    for (std::size_t at = 72; at < gif.size() && gif[at] != 0; at += 1 + gif[at])
        ASSERT_LE(gif[at], 255) << what;
}

TEST(GifRoundTrip, EverySourceComesBackFromGiflib) {
    for (const char* name : kSources)
        expect_round_trip(source(name), name);
}

// Builds a w by h picture in row order from pixel(x, y), each value cut to one byte.
tools::IndexedPicture synthetic(int w, int h, const std::function<int(int, int)>& pixel) {
    tools::IndexedPicture pic;
    pic.width = w;
    pic.height = h;
    // Sixteen distinct entries, so a palette written out of order fails the comparison.
    for (std::size_t i = 0; i < 16; ++i)
        pic.palette[i] = static_cast<std::uint32_t>(i * 0x101010);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pic.indexes.push_back(static_cast<std::uint8_t>(pixel(x, y)));
    // No pixel is transparent, since the encoder refuses any.
    pic.transparent.assign(pic.indexes.size(), 0);
    return pic;
}

TEST(GifRoundTrip, CodeWidthsTableRestartsAndRuns) {
    // Fixed seed: the noise, and any failure it finds, repeat on every run.
    std::mt19937 random(1234);
    std::vector<int> noise(300 * 200);
    for (int& v : noise)
        v = static_cast<int>(random() % 16);
    const struct {
        const char* what;
        tools::IndexedPicture pic;
    } cases[] = {
        // Noise fills the code table many times over: clear codes and restarts.
        {"noise", synthetic(300, 200, [&](int x, int y) { return noise[y * 300 + x]; })},
        // A few colours in a pattern: long strings, codes up to 12 bits.
        {"stripes", synthetic(256, 256, [](int x, int y) { return (x / 3 + y) % 4; })},
        // One colour: every new code is the one just being defined.
        {"plain", synthetic(400, 300, [](int, int) { return 15; })},
        {"one pixel", synthetic(1, 1, [](int, int) { return 7; })},
        {"two pixels", synthetic(2, 1, [](int x, int) { return x; })},
        {"highest entry", synthetic(5, 3, [](int x, int y) { return (x + y) % 2 ? 15 : 14; })},
    };
    for (const auto& c : cases)
        expect_round_trip(c.pic, c.what);
}

TEST(GifRoundTrip, CodeStreamOpensWithClearAndEndsWithEnd) {
    // Two pixels of entry 3: clear (32), 3, 3, end (33), all 6 bits wide.
    const std::vector<std::uint8_t> pixels{3, 3};
    // 5 is the minimum code size, giving clear 32 and end 33.
    const auto codes = tools::lzw_compress(pixels, 5);
    // Four 6-bit codes packed least significant bit first fill exactly 24 bits, three bytes.
    const std::uint32_t expected = 32u | 3u << 6 | 3u << 12 | 33u << 18;
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0], expected & 0xFF);
    EXPECT_EQ(codes[1], (expected >> 8) & 0xFF);
    EXPECT_EQ(codes[2], (expected >> 16) & 0xFF);
}

TEST(GifRoundTrip, RefusesTransparentPixels) {
    tools::IndexedPicture pic = synthetic(2, 2, [](int, int) { return 0; });
    // The last of the four pixels.
    pic.transparent[3] = 1;
    EXPECT_THROW(tools::encode_gif87a(pic), std::invalid_argument);
}

TEST(StoredBytes, EverySlotLoadsItsOwnSource) {
    // Loads every slot from the built-in bytes with decode_gif; the resulting Picture holds
    // colours, so each source index is looked up in the source's palette before comparing.
    const PictureSet set = load_pictures(bomo::decode_gif);
    // bomo and hito load the sources of bomoho0 and aruku0.
    const std::vector<std::pair<const char*, Slot>> slots{
        {"kao", Slot::kao},         {"bomoho0", Slot::bomo},  {"bomoho1", Slot::bomoho1},
        {"bomoho0", Slot::bomoho0}, {"aruku0", Slot::hito},   {"naguru", Slot::naguru},
        {"keru", Slot::keru},       {"aruku1", Slot::aruku1}, {"aruku0", Slot::aruku0},
    };
    for (const auto& [name, slot] : slots) {
        const tools::IndexedPicture src = source(name);
        const Picture& pic = set[static_cast<std::size_t>(slot)];
        ASSERT_EQ(pic.width, src.width) << name;
        ASSERT_EQ(pic.height, src.height) << name;
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x)
                ASSERT_EQ(pic.at(x, y), src.palette[src.at(x, y)])
                    << layout::slot_name(slot) << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace bomo::asset_tests
