#include "platform/sdl/sdl_desktop_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bomo {
namespace {

TEST(XDesktopScale, AsksThroughGdkScaleOrXftDpi) {
    using Text = std::optional<std::string_view>;
    struct Case {
        Text xft_dpi;
        Text gdk_scale;
        int scale;
    };
    const std::vector<Case> cases{
        // Neither: the window as it always was.
        {std::nullopt, std::nullopt, 1},
        // Xft.dpi alone: its whole part divided by 96, rounded down.
        {"96", std::nullopt, 1},
        {"192", std::nullopt, 2},
        {"144", std::nullopt, 1},
        {"287.9", std::nullopt, 2},
        {"288", std::nullopt, 3},
        {"288.", std::nullopt, 3},
        {" 192 ", std::nullopt, 2},
        {"1920", std::nullopt, 8},
        {"99999999999999999999", std::nullopt, 8},
        // Not a number of dots: ignored.
        {"", std::nullopt, 1},
        {"abc", std::nullopt, 1},
        {"-192", std::nullopt, 1},
        {"1e3", std::nullopt, 1},
        {"192dpi", std::nullopt, 1},
        {".5", std::nullopt, 1},
        // GDK_SCALE, where it holds a whole number of 1 or more, decides.
        {std::nullopt, "2", 2},
        {"96", "2", 2},
        {"192", "1", 1},
        {"384", "3", 3},
        {std::nullopt, "12", 8},
        {std::nullopt, "99999999999999999999", 8},
        // Otherwise Xft.dpi does.
        {"192", "0", 2},
        {"192", "", 2},
        {"192", "x", 2},
        {"192", "1.5", 2},
        {"192", "-2", 2},
        {std::nullopt, "0", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x_desktop_scale(c.xft_dpi, c.gdk_scale), c.scale)
            << "Xft.dpi " << (c.xft_dpi ? std::string(*c.xft_dpi) : "unset") << ", GDK_SCALE "
            << (c.gdk_scale ? std::string(*c.gdk_scale) : "unset");
    }
}

}  // namespace
}  // namespace bomo
