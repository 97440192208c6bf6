// The motions the storm's checks expect, against the figures the game's
// rules state for them.

#include <gtest/gtest.h>

#include "expected_motion.h"

namespace bomo::storm {
namespace {

TEST(ExpectedMotion, TheSlide) {
    const struct {
        double struck_at;
        double ends_at;
        int drops;
    } cases[] = {
        {300, 349.99999999999716, 0},  // no drop: 50 to the right, less a residue
        {334, 383.99999999999716, 0},  // just short of the drop
        {340, 357.79999999999967, 1},  // drops on pass 221; 29 passes from 352
        {360, 377.79999999999853, 1},  // drops on pass 121
        {370, 355.5999999999998, 2},   // drops on passes 71 and 232
    };
    for (const auto& c : cases) {
        const Slide slide = slide_from(c.struck_at);
        EXPECT_EQ(slide.bomo_x, c.ends_at) << c.struck_at;
        EXPECT_EQ(slide.drops, c.drops) << c.struck_at;
    }
}

TEST(ExpectedMotion, TheWalkBack) {
    EXPECT_EQ(walk_back_passes(32), 0);
    EXPECT_EQ(walk_back_passes(37), 25);
    EXPECT_EQ(walk_back_passes(100), 340);
    EXPECT_EQ(walk_back_passes(300), 1341);
    EXPECT_EQ(walk_back_passes(310), 1391);
}

TEST(ExpectedMotion, TheShove) {
    const Shove from_32 = shove_from(32);
    EXPECT_TRUE(from_32.falls);
    EXPECT_EQ(from_32.passes, 161);
    EXPECT_EQ(from_32.hito_x, -0.1999999999999198);
    EXPECT_EQ(shove_from(37).passes, 186);
    EXPECT_EQ(shove_from(42).passes, 210);
    const Shove from_100 = shove_from(100);
    EXPECT_TRUE(from_100.falls);  // on the last pass
    EXPECT_EQ(from_100.passes, 500);
    const Shove from_102 = shove_from(102);
    EXPECT_FALSE(from_102.falls);
    EXPECT_EQ(from_102.passes, 500);
    EXPECT_EQ(from_102.hito_x, 1.999999999999088);
    EXPECT_FALSE(shove_from(101).falls);
}

TEST(ExpectedMotion, TheDropAndTheFall) {
    EXPECT_EQ(drop_passes(), 321);
}

TEST(ExpectedMotion, ThePictureIndex) {
    const struct {
        double x;
        int index;
    } cases[] = {{32, 0},  {37, 0}, {42, 1},  {47, 0},  {52, 0},  {57, 0},
                 {62, 1},  {67, 0}, {352, 0}, {351, 0}, {350, 1}, {349, 0},
                 {348, 0}, {33, 0}, {35, 0},  {34, 1},  {-6, 1},  {-2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(picture_index(c.x), c.index) << c.x;
    }
}

}  // namespace
}  // namespace bomo::storm
