#include "platform/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace bomo {
namespace {

std::unique_ptr<SdlText> open_font() {
    auto opened = SdlText::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        ADD_FAILURE() << "no font: " << *error;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<SdlText>>(opened));
}

int inked_columns(const TextMask& mask) {
    int columns = 0;
    for (int x = 0; x < mask.width; ++x) {
        for (int y = 0; y < mask.height; ++y) {
            if (mask.inked(x, y)) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

TEST(SdlText, FindsTheDesktopSansSerifFont) {
    auto font = open_font();
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->font_file().empty());
}

TEST(SdlText, DrawsTheScoreLineAtDialogSize) {
    auto font = open_font();
    ASSERT_TRUE(font);
    const TextMask mask = font->render("SCORE 0");
    // 8 pt at 96 dpi is an em of about 11 pixels; a line is a little higher.
    EXPECT_GE(mask.height, 10);
    EXPECT_LE(mask.height, 16);
    // Seven characters of a sans-serif face at that size.
    EXPECT_GE(mask.width, 7 * 4);
    EXPECT_LE(mask.width, 7 * 10);
    ASSERT_EQ(mask.ink.size(), static_cast<std::size_t>(mask.width * mask.height));
    EXPECT_TRUE(std::all_of(mask.ink.begin(), mask.ink.end(), [](auto v) { return v <= 1; }));
    // Ink in most columns (the space has none), not a filled box.
    EXPECT_GT(inked_columns(mask), mask.width / 2);
    const auto inked = std::count(mask.ink.begin(), mask.ink.end(), 1);
    EXPECT_GT(inked, 7 * 5);
    EXPECT_LT(inked, mask.width * mask.height / 2);
}

TEST(SdlText, DrawsTheSameLineTheSameWay) {
    auto font = open_font();
    ASSERT_TRUE(font);
    const TextMask a = font->render("SCORE 12");
    const TextMask b = font->render("SCORE 12");
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.ink, b.ink);
    EXPECT_GT(a.width, font->render("SCORE 1").width);
}

}  // namespace
}  // namespace bomo
