// The motions the storm's checks expect, against the figures the game's
// rules state for them.

#include <gtest/gtest.h>

#include "tests/storm/expected_motion.h"
#include "tests/support/rule_figures.h"

namespace bomo::storm {
namespace {

// Each knock in the rule figures must end at its stated position, with one drop for each listed
// drop point.
TEST(ExpectedMotion, TheSlide) {
    for (const auto& knock : figures::knocks()) {
        const Slide slide = slide_from(knock.struck_at);
        EXPECT_EQ(slide.bomo_x, knock.ends_at) << knock.struck_at;
        EXPECT_EQ(slide.drops, static_cast<int>(knock.drops_on.size())) << knock.struck_at;
    }
}

TEST(ExpectedMotion, TheWalkBack) {
    for (const auto& walk : figures::kWalksBack) {
        EXPECT_EQ(walk_back_passes(walk.from), walk.passes) << walk.from;
    }
}

// The pass counts and the fall are checked for every figure. The end positions below are compared
// exactly.
TEST(ExpectedMotion, TheShove) {
    for (const auto& figure : figures::kShoves) {
        const Shove shove = shove_from(figure.player_at);
        EXPECT_EQ(shove.passes, static_cast<int>(figure.passes)) << figure.player_at;
        EXPECT_EQ(shove.falls, figure.falls) << figure.player_at;
    }
    EXPECT_EQ(shove_from(32).hito_x, figures::kShoveFrom32EndsAt);
    // 102 less 500 passes of 0.2 lands just below 2, not on it.
    EXPECT_EQ(shove_from(102).hito_x, 1.999999999999088);
}

TEST(ExpectedMotion, TheDropAndTheFall) {
    EXPECT_EQ(drop_passes(), figures::kDropPasses);
}

TEST(ExpectedMotion, ThePictureIndex) {
    for (const auto& figure : figures::kPlayerPictures) {
        EXPECT_EQ(picture_index(figure.x), figure.index) << figure.x;
    }
    for (const auto& figure : figures::kDummyPictures) {
        EXPECT_EQ(picture_index(figure.x), figure.index) << figure.x;
    }
    // Between the steps, and left of the floor.
    const struct {
        double x;
        int index;
    } cases[] = {{33, 0}, {35, 0}, {34, 1}, {-6, 1}, {-2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(picture_index(c.x), c.index) << c.x;
    }
}

}  // namespace
}  // namespace bomo::storm
