// The window icon: its file's bytes field by field, and its picture.
#include <gtest/gtest.h>

#include <set>
#include <span>

#include "assets/icon.h"
#include "assets/icon_file.h"
#include "assets/stored_pictures.h"
#include "tests/assets/asset_test_support.h"

namespace bomo::asset_tests {
namespace {

// Joins two 16-bit reads into one 32-bit value: the pair at `at` is the low half and the pair two
// bytes on is the high half, which is how the file's 32-bit fields are laid out in the checks
// below.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

// Colours are written 0xRRGGBB, the form rgb() gives once alpha is masked off and the form the
// palette test rebuilds from stored bytes.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDarkRed = 0x800000;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kRed = 0xFF0000;

// The standard 16-colour palette, in its order.
constexpr std::array<std::uint32_t, 16> kStandard{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Offsets into the stored file: the image starts after the 6-byte header and one 16-byte directory
// entry, 6 + 16 = 22.
constexpr std::size_t kImage = 22;
// The palette follows the 40-byte bitmap header, and its 16 entries of 4 bytes take 64 bytes.
constexpr std::size_t kPalette = kImage + 40;
constexpr std::size_t kPixels = kPalette + 64;
// Pixels take 32 × 32 × 4 bits = 512 bytes, then the mask follows at one bit a pixel, 32 rows of 4
// bytes = 128; 40 + 64 + 512 + 128 = 744, the image size the directory entry gives.
constexpr std::size_t kMask = kPixels + 512;

TEST(IconFile, HeaderAndDirectoryEntry) {
    const auto b = stored_icon();
    ASSERT_EQ(b.size(), 6u + 16u + 744u);
    EXPECT_EQ(u16(b, 0), 0u) << "reserved";
    EXPECT_EQ(u16(b, 2), 1u) << "type: icon";
    EXPECT_EQ(u16(b, 4), 1u) << "one image";
    EXPECT_EQ(b[6], 32) << "width";
    EXPECT_EQ(b[7], 32) << "height";
    EXPECT_EQ(b[8], 16) << "colours";
    EXPECT_EQ(b[9], 0) << "reserved";
    EXPECT_EQ(u16(b, 10), 1u) << "planes";
    EXPECT_EQ(u16(b, 12), 4u) << "bits per pixel";
    EXPECT_EQ(u32(b, 14), 744u) << "image bytes";
    EXPECT_EQ(u32(b, 18), 22u) << "image offset";
}

TEST(IconFile, BitmapHeader) {
    const auto b = stored_icon();
    EXPECT_EQ(u32(b, kImage + 0), 40u) << "header size";
    EXPECT_EQ(u32(b, kImage + 4), 32u) << "width";
    EXPECT_EQ(u32(b, kImage + 8), 64u) << "height of the colour and mask halves";
    EXPECT_EQ(u16(b, kImage + 12), 1u) << "planes";
    EXPECT_EQ(u16(b, kImage + 14), 4u) << "bits per pixel";
    EXPECT_EQ(u32(b, kImage + 16), 0u) << "compression";
    // 640 counts only the pixel and mask bytes, 512 + 128, without the header and palette.
    EXPECT_EQ(u32(b, kImage + 20), 640u) << "image size";
    // The four 32-bit fields from byte 24 to byte 39 of the bitmap header must all be zero.
    for (std::size_t at = 24; at < 40; at += 4)
        EXPECT_EQ(u32(b, kImage + at), 0u) << "field at " << at;
}

TEST(IconFile, PaletteBlueGreenRedZero) {
    const auto b = stored_icon();
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = kPalette + 4 * i;
        // Each entry is stored blue, green, red, then a zero byte; dark red 0x800000, for one, is
        // stored as 00 00 80 00.
        const std::uint32_t rgb = static_cast<std::uint32_t>(b[at + 2]) << 16 |
                                  static_cast<std::uint32_t>(b[at + 1]) << 8 | b[at];
        EXPECT_EQ(rgb, kStandard[i]) << "entry " << i;
        EXPECT_EQ(b[at + 3], 0) << "entry " << i;
    }
}

TEST(IconFile, PixelsAndMaskBottomRowFirst) {
    const auto b = stored_icon();
    // The mask's first row is the picture's row 31: only columns 0 and 1
    // transparent. Its last is row 0: columns 0, 1, 2 and 31.
    EXPECT_EQ(u32(b, kMask), 0x000000C0u);
    // Read low byte first, 0x010000E0 is the bytes E0 00 00 01: E0 sets the three leading bits of
    // the row's first byte, columns 0 to 2 with the highest bit leftmost, and 01 sets the last bit
    // of its fourth byte, column 31.
    EXPECT_EQ(u32(b, kMask + 31 * 4), 0x010000E0u);
    // Row 13 (stored 18th) is opaque and starts with the red nose tip
    // (entry 9) in column 0.
    EXPECT_EQ(u32(b, kMask + 18 * 4), 0u);
    // Rows are stored bottom first, so row 13 sits at 31 − 13 = 18; a pixel row is 16 bytes, and
    // the high four bits of its first byte are column 0.
    EXPECT_EQ(b[kPixels + 18 * 16] >> 4, 9);
    // Row 31 (stored first) is the black bottom outline.
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(b[kPixels + i], 0) << "byte " << i;
}

// Each test gets the icon from window_icon() afresh; pixels are 0xAARRGGBB values with the top row
// first, and a pixel counts as clear when its alpha byte is zero.
class Icon : public ::testing::Test {
  protected:
    void SetUp() override { icon = window_icon(); }
    bool clear(int x, int y) const { return (argb(x, y) >> 24) == 0; }
    std::uint32_t rgb(int x, int y) const { return argb(x, y) & 0xFFFFFF; }
    std::uint32_t argb(int x, int y) const {
        // Row-major index y × width + x, so (1, 2) in a 32-wide icon is entry 65.
        return icon.argb[static_cast<std::size_t>(y * icon.width + x)];
    }
    // Visible pixels whose colour is exactly c, as the points `where` yields over the whole 32 ×
    // 32 picture.
    std::vector<Point> coloured(std::uint32_t c) const {
        return where(32, 32, [&](int x, int y) { return !clear(x, y) && rgb(x, y) == c; });
    }
    IconImage icon;
};

TEST_F(Icon, ReadsAs32By32OpaqueOrFullyClear) {
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.argb.size(), 1024u);
    for (std::uint32_t p : icon.argb)
        EXPECT_TRUE((p >> 24) == 0xFF || p == 0) << std::hex << p;
}

// Transparency must match the "icon" source at every point, and each visible pixel must have the
// colour of the source's palette entry there; ASSERT stops at the first pixel that differs.
TEST_F(Icon, MatchesItsSource) {
    const tools::IndexedPicture src = source("icon");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(clear(x, y), src.transparent_at(x, y)) << x << "," << y;
            if (!clear(x, y)) {
                ASSERT_EQ(rgb(x, y), src.palette[src.at(x, y)]) << x << "," << y;
            }
        }
    }
}

TEST_F(Icon, OnlyBlackDarkRedSilverGreyAndRed) {
    std::set<std::uint32_t> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (!clear(x, y))
                used.insert(rgb(x, y));
    EXPECT_EQ(used, (std::set<std::uint32_t>{kBlack, kDarkRed, kSilver, kGrey, kRed}));
}

// These are the mask's clear bits: columns 0 and 1 except rows 11 to 16, where the red tip fills
// column 0, plus (2, 0) and (31, 0), the row-0 bits checked above.
TEST_F(Icon, TransparentOnlyBesideTheFaceAndAtTheTopCorners) {
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool beside = x <= 1 && (y < 11 || y > 16);
            const bool corner = y == 0 && (x == 2 || x == 31);
            EXPECT_EQ(clear(x, y), beside || corner) << x << "," << y;
        }
    }
}

// The top runs from column 3 to 30 because (2, 0) and (31, 0) are clear; the left side at column 2
// skips rows 12 to 15, where the nose passes.
TEST_F(Icon, BlackOutlineOnAllSides) {
    for (int i = 3; i <= 30; ++i)
        EXPECT_EQ(rgb(i, 0), kBlack) << "top, column " << i;
    for (int i = 2; i <= 31; ++i)
        EXPECT_EQ(rgb(i, 31), kBlack) << "bottom, column " << i;
    for (int i = 1; i <= 31; ++i) {
        EXPECT_EQ(rgb(31, i), kBlack) << "right, row " << i;
        if (i < 12 || i > 15) {
            EXPECT_EQ(rgb(2, i), kBlack) << "left, row " << i;
        }
    }
}

// Six red pixels in a box one column wide and six rows high fill column 0 from row 11 to 16; the
// nose picture test puts the tip at rows 6 to 11, so here it is 11 − 6 = 5 rows lower.
TEST_F(Icon, NoseFiveRowsLowerThanTheBand) {
    const auto red = coloured(kRed);
    EXPECT_EQ(red.size(), 6u);
    EXPECT_EQ(bounds(red), (Box{0, 11, 0, 16})) << to_string(bounds(red));
    EXPECT_EQ(rgb(1, 11), kBlack);
    EXPECT_EQ(rgb(1, 16), kBlack);
}

// The black region reached from (8, 9) spans columns 6 to 10 and rows 5 to 14, which is the nose
// picture's eye (rows 0 to 9) moved down five rows.
TEST_F(Icon, EyeInRows5To14) {
    const auto eye = component(
        32, 32, {8, 9}, [&](int x, int y) { return !clear(x, y) && rgb(x, y) == kBlack; }, false);
    EXPECT_EQ(bounds(eye), (Box{6, 5, 10, 14})) << to_string(bounds(eye));
}

// The grey pixels reached from (4, 21), together with their non-grey neighbours, must form a grey
// shape rimmed wholly in black whose box is columns 2 to 8, rows 17 to 26.
TEST_F(Icon, RoundedGreyShapeBelowTheNose) {
    const auto grey = component(
        32, 32, {4, 21}, [&](int x, int y) { return rgb(x, y) == kGrey; }, false);
    ASSERT_GT(grey.size(), 20u);
    std::vector<Point> shape = grey;
    for (const Point& g : grey) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (rgb(g.x + dx, g.y + dy) != kGrey) {
                EXPECT_EQ(rgb(g.x + dx, g.y + dy), kBlack);
                shape.push_back({g.x + dx, g.y + dy});
            }
        }
    }
    EXPECT_EQ(bounds(shape), (Box{2, 17, 8, 26})) << to_string(bounds(shape));
}

// Dark red appears only in row 26, inside columns 14 to 19, and the mouth's top corners in row 21
// are black.
TEST_F(Icon, MouthWithItsDarkRedFootInRow26) {
    const auto foot = coloured(kDarkRed);
    ASSERT_FALSE(foot.empty());
    const Box b = bounds(foot);
    EXPECT_EQ(b.top, 26);
    EXPECT_EQ(b.bottom, 26);
    EXPECT_GE(b.left, 14);
    EXPECT_LE(b.right, 19);
    EXPECT_EQ(rgb(14, 21), kBlack);
    EXPECT_EQ(rgb(19, 21), kBlack);
}

TEST_F(Icon, FaceInGreyTones) {
    // Inside the outline, away from the features, only silver and grey.
    for (int y = 1; y <= 4; ++y)
        for (int x = 3; x <= 30; ++x)
            EXPECT_TRUE(rgb(x, y) == kSilver || rgb(x, y) == kGrey) << x << "," << y;
    // More than 300 visible silver pixels, so silver is the main tone of the face.
    EXPECT_GT(coloured(kSilver).size(), 300u);
}

// Each altered copy must throw: the first 100 bytes alone, the type's low byte set to 2 instead of
// 1, and the bitmap's compression field set to 1.
TEST(IconReader, RefusesBrokenFiles) {
    const auto b = stored_icon();
    std::vector<std::uint8_t> bytes(b.begin(), b.end());
    EXPECT_THROW(read_icon_file(std::span(bytes).first(100)), std::runtime_error);
    std::vector<std::uint8_t> wrong_type = bytes;
    wrong_type[2] = 2;
    EXPECT_THROW(read_icon_file(wrong_type), std::runtime_error);
    std::vector<std::uint8_t> compressed = bytes;
    compressed[kImage + 16] = 1;
    EXPECT_THROW(read_icon_file(compressed), std::runtime_error);
}

}  // namespace
}  // namespace bomo::asset_tests
