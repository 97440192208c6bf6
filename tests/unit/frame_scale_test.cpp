/*
 * Checks the functions that choose how large the game frame is drawn. They parse a scale from the
 * command line, derive one from the screen's dots per inch, find the largest whole scale a window
 * can hold, and centre the scaled frame in that window. Each test runs a table of inputs against
 * the results expected, so the tables act as the rule. The fit and centring figures all follow
 * from the 419 x 242 frame noted in the third test.
 */
#include "scene/frame_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bomo {
namespace {

// Only plain decimal digits naming 1 to 8 are accepted. Leading zeros, signs, spaces, fractions,
// trailing text and numbers too long for an int all give no scale.
TEST(FrameScale, TheCommandLineTakesOneToEight) {
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(scale_argument(std::to_string(n)), n);
    }
    for (const char* text : {"0", "9", "x", "", "10", "01", "08", " 2", "2 ", "-1", "+2", "2.0",
                             "2x", "99999999999999999999"}) {
        EXPECT_EQ(scale_argument(text), std::nullopt) << "'" << text << "'";
    }
}

TEST(FrameScale, EveryNinetySixDotsAddOne) {
    struct Case {
        int dpi;
        int scale;
    };
    // The scale is dpi divided by 96, rounded down and held between 1 and 8. For example, 287 / 96
    // gives 2, 960 / 96 = 10 is held to 8, and zero or negative dpi still gives 1.
    const std::vector<Case> cases{
        {96, 1},  {0, 1},   {-96, 1}, {72, 1},  {120, 1}, {144, 1}, {191, 1},
        {192, 2}, {287, 2}, {288, 3}, {384, 4}, {768, 8}, {863, 8}, {960, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_for_dpi(c.dpi), c.scale) << c.dpi << " dpi";
    }
}

TEST(FrameScale, TheLargestScaleThatFits) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    // Each result is the smaller of width / 419 and height / 242, and at least 1. For 837 x 484,
    // 837 / 419 gives 1, so one pixel short of double width loses scale 2. For 7680 x 4320 the
    // result is min(18, 17) = 17: unlike the dpi scale, there is no upper limit of 8.
    const std::vector<Case> cases{
        // The frame is 419 x 242.
        {1024, 768, 2}, {1920, 1080, 4}, {1920, 1200, 4},  {2560, 1440, 5}, {3840, 2160, 8},
        {838, 484, 2},  {837, 484, 1},   {838, 483, 1},    {1257, 726, 3},  {419, 242, 1},
        {100, 100, 1},  {0, 0, 1},       {7680, 4320, 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largest_scale_within(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

TEST(FrameScale, TheFrameStandsInTheMiddle) {
    struct Case {
        int width;
        int height;
        int scale;
        FramePlace place;
        Rect area;
    };
    // The corner is half the space left over, rounded down: 1024 - 2 * 419 = 186 halves to 93, and
    // 768 - 484 = 284 halves to 142. The area runs from that corner to the corner plus the scaled
    // frame, so 93 + 838 = 931.
    const std::vector<Case> cases{
        {1024, 768, 2, {93, 142, 2}, Rect{93, 142, 931, 626}},
        {1920, 1080, 4, {122, 56, 4}, Rect{122, 56, 1798, 1024}},
        {419, 242, 1, {0, 0, 1}, Rect{0, 0, 419, 242}},
        {1257, 726, 3, {0, 0, 3}, Rect{0, 0, 1257, 726}},
        // An odd pixel left over goes right and down.
        {420, 243, 1, {0, 0, 1}, Rect{0, 0, 419, 242}},
        {422, 245, 1, {1, 1, 1}, Rect{1, 1, 420, 243}},
    };
    for (const Case& c : cases) {
        const FramePlace place = centred_place(c.width, c.height, c.scale);
        EXPECT_EQ(place, c.place) << c.width << "x" << c.height;
        EXPECT_EQ(place.area(), c.area) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace bomo
