/*
 * Tests the text reader for pictures: a "size W H" line, 16 palette lines of six hex digits, then
 * H rows of W hex digits or '.', with '#' comments, blank lines and spaces around rows skipped.
 * Each kind of malformed text must raise a runtime_error whose message holds the expected words,
 * often with a line number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/gif-encode/picture_source.h"

namespace bomo::tools {
namespace {

// Writes n palette lines, entry i as "0000" followed by i in two decimal digits; i = 12, for
// example, gives "000012".
std::string palette_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
    return s;
}

TEST(PictureSource, ReadsSizePaletteRowsCommentsAndMask) {
    // One line plus 14 plus "abcdef" make the 16 entries, so "abcdef" is entry 15 and not a pixel
    // row.
    const std::string text = "# a comment\n\nsize 3 2   # trailing comment\n" +
                             std::string("FF8000  # entry 0\n") + palette_lines(14) +
                             "abcdef\n"
                             "0F.\n"
                             "  a1b  \n";
    const IndexedPicture pic = parse_picture_source(text);
    EXPECT_EQ(pic.width, 3);
    EXPECT_EQ(pic.height, 2);
    EXPECT_EQ(pic.palette[0], 0xFF8000u);
    EXPECT_EQ(pic.palette[1], 0x000000u);
    EXPECT_EQ(pic.palette[15], 0xABCDEFu);
    // A '.' gives index 0 with its transparent flag set, and hex digits are read in either case.
    EXPECT_EQ(pic.indexes, (std::vector<std::uint8_t>{0, 15, 0, 10, 1, 11}));
    EXPECT_EQ(pic.transparent, (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0}));
}

struct BadSource {
    const char* what;
    std::string text;
    const char* error;
};

class PictureSourceErrors : public ::testing::TestWithParam<BadSource> {};

// The test passes only when a runtime_error carries the expected text; no throw fails it, and any
// other exception type escapes.
TEST_P(PictureSourceErrors, NameTheFault) {
    try {
        parse_picture_source(GetParam().text);
        FAIL() << "accepted " << GetParam().what;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, PictureSourceErrors,
    ::testing::Values(
        BadSource{"no size", palette_lines(16), "line 1: expected \"size W H\""},
        BadSource{"empty", "# nothing\n", "no size"},
        BadSource{"zero width", "size 0 2\n", "size out of range"},
        BadSource{"short palette", "size 1 1\n" + palette_lines(15) + "0\n",
                  "line 17: expected a colour"},
        BadSource{"palette missing", "size 1 1\n" + palette_lines(3), "expected 16"},
        BadSource{"short row", "size 2 1\n" + palette_lines(16) + "0\n", "line 18: pixel row 0"},
        BadSource{"long row", "size 2 1\n" + palette_lines(16) + "000\n", "has 3 pixels"},
        BadSource{"bad digit", "size 2 1\n" + palette_lines(16) + "0G\n", "not a palette entry"},
        BadSource{"too few rows", "size 1 2\n" + palette_lines(16) + "0\n", "only 1 pixel rows"},
        BadSource{"too many rows", "size 1 1\n" + palette_lines(16) + "0\n0\n", "more pixel rows"}),
    [](const auto& info) {
        // Spaces become underscores because test names may hold only letters, digits and
        // underscores.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

}  // namespace
}  // namespace bomo::tools
