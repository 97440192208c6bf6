// The player's pictures: a black stick figure facing right, on white.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "scene/layout.h"
#include "tests/assets/asset_test_support.h"

namespace bomo::asset_tests {
namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 1;

class FigurePicture : public ::testing::TestWithParam<Slot> {
  protected:
    void SetUp() override { pic = stored(GetParam()); }
    bool black(int x, int y) const { return pic.at(x, y) == kBlack; }
    std::vector<Point> black_in(int left, int top, int right, int bottom) const {
        return where(pic.width, pic.height, [&](int x, int y) {
            return x >= left && x <= right && y >= top && y <= bottom && black(x, y);
        });
    }
    PalettePicture pic;
};

TEST_P(FigurePicture, BlackLinesOnWhite) {
    ASSERT_EQ(pic.width, 32);
    ASSERT_EQ(pic.height, 64);
    EXPECT_EQ(pic.palette, figure_palette());
    const std::set<int> used(pic.indexes.begin(), pic.indexes.end());
    EXPECT_EQ(used, (std::set<int>{kBlack, kWhite}));
}

TEST_P(FigurePicture, HeadIsACircleOutlineInColumns0To26Rows0To24) {
    // The head's outline, followed from its top, stays in rows 0 to 24.
    int top_x = -1;
    for (int x = 0; x < 27 && top_x < 0; ++x)
        if (black(x, 0) && x > 8)
            top_x = x;
    ASSERT_GE(top_x, 0) << "no head outline in row 0";
    const auto head = component(
        pic.width, pic.height, {top_x, 0}, [&](int x, int y) { return y <= 24 && black(x, y); },
        true);
    EXPECT_EQ(bounds(head), (Box{0, 0, 26, 24})) << to_string(bounds(head));
    // An outline: the middle of the head is white.
    EXPECT_FALSE(black(13, 12));
    EXPECT_FALSE(black(8, 8));
}

TEST_P(FigurePicture, FilledEyeInColumns19To23Rows10To14) {
    const auto eye = component(
        pic.width, pic.height, {21, 12}, [&](int x, int y) { return black(x, y); }, false);
    EXPECT_EQ(bounds(eye), (Box{19, 10, 23, 14})) << to_string(bounds(eye));
    for (int x = 19; x <= 23; ++x)
        EXPECT_TRUE(black(x, 12)) << "the eye is filled, column " << x;
}

TEST_P(FigurePicture, MouthNearRow18OnTheRight) {
    EXPECT_FALSE(black_in(18, 18, 24, 18).empty());
    // Nothing between the eye and the mouth.
    EXPECT_TRUE(black_in(18, 15, 24, 15).empty());
}

TEST_P(FigurePicture, BodyTwoPixelsWideInColumns13And14DownToRow48) {
    for (int y = 25; y <= 48; ++y) {
        EXPECT_TRUE(black(13, y)) << "row " << y;
        EXPECT_TRUE(black(14, y)) << "row " << y;
    }
    // Two pixels wide: white on either side below the chin.
    for (int y = 25; y <= 27; ++y) {
        EXPECT_FALSE(black(12, y)) << "row " << y;
        EXPECT_FALSE(black(15, y)) << "row " << y;
    }
}

TEST_P(FigurePicture, ArmsFromTheBodyAtAboutRow32) {
    EXPECT_FALSE(black_in(9, 29, 11, 35).empty()) << "rear arm";
    EXPECT_FALSE(black_in(16, 29, 18, 35).empty()) << "front arm";
}

TEST_P(FigurePicture, LegsFromRow49ToTheBottomRow) {
    for (int y = 49; y <= 63; ++y)
        EXPECT_FALSE(black_in(0, y, 31, y).empty()) << "row " << y;
    EXPECT_FALSE(black_in(12, 49, 15, 49).empty()) << "the legs start under the body";
}

INSTANTIATE_TEST_SUITE_P(AllPoses, FigurePicture,
                         ::testing::Values(Slot::hito, Slot::aruku0, Slot::aruku1, Slot::naguru,
                                           Slot::keru),
                         [](const auto& info) {
                             std::string name{layout::slot_name(info.param)};
                             std::erase(name, '(');
                             std::erase(name, ')');
                             return name;
                         });

class Figure : public ::testing::Test {
  protected:
    static std::vector<Point> black_in(const PalettePicture& p, int left, int top, int right,
                                       int bottom) {
        return where(p.width, p.height, [&](int x, int y) {
            return x >= left && x <= right && y >= top && y <= bottom && p.at(x, y) == kBlack;
        });
    }
    // The head's open mouth covers more than one row; the walking mouth is
    // a short straight line.
    static std::set<int> mouth_rows(const PalettePicture& p) {
        std::set<int> rows;
        for (const Point& pt : black_in(p, 19, 16, 21, 20))
            rows.insert(pt.y);
        return rows;
    }
    static void expect_filled_end(const PalettePicture& p, int top, int bottom, const char* what) {
        const auto end = black_in(p, 28, 0, 31, 63);
        EXPECT_EQ(bounds(end), (Box{28, top, 31, bottom}))
            << what << ": " << to_string(bounds(end));
        EXPECT_EQ(end.size(), static_cast<std::size_t>(4 * (bottom - top + 1)))
            << what << " is filled";
    }
    static void expect_dot(const PalettePicture& p, int x, int y) {
        EXPECT_EQ(p.at(x, y), kBlack) << "dot at " << x << "," << y;
        const auto dot = component(
            p.width, p.height, {x, y}, [&](int a, int b) { return p.at(a, b) == kBlack; }, true);
        EXPECT_EQ(dot.size(), 1u) << "the dot at " << x << "," << y << " stands alone";
    }
    // Black pixels in the top left corner that are not part of the head.
    static std::size_t dots_left_of_head(const PalettePicture& p) {
        const auto head = component(
            p.width, p.height, {13, 0},
            [&](int x, int y) { return y <= 24 && p.at(x, y) == kBlack; }, true);
        std::size_t dots = 0;
        for (const Point& b : black_in(p, 0, 0, 6, 6))
            dots += std::find(head.begin(), head.end(), b) == head.end() ? 1 : 0;
        return dots;
    }
};

TEST_F(Figure, HitoIsAruku0PixelForPixel) {
    const PalettePicture hito = stored(Slot::hito);
    const PalettePicture aruku0 = stored(Slot::aruku0);
    EXPECT_EQ(hito.indexes, aruku0.indexes);
    EXPECT_EQ(hito.palette, aruku0.palette);
}

TEST_F(Figure, FirstWalkingPose) {
    const PalettePicture p = stored(Slot::aruku0);
    // The front arm bent up and forward to about column 27.
    const Box arms = bounds(black_in(p, 15, 26, 31, 40));
    EXPECT_GE(arms.right, 26);
    EXPECT_LE(arms.right, 28);
    EXPECT_LT(arms.top, 31) << "the front arm rises";
    // The rear arm back and down on the left.
    EXPECT_GE(bounds(black_in(p, 0, 26, 12, 48)).bottom, 38);
    // One arch whose ends reach both lower corners.
    EXPECT_EQ(p.at(0, 63), kBlack);
    EXPECT_EQ(p.at(31, 63), kBlack);
    const auto arch = component(
        p.width, p.height, {0, 63}, [&](int x, int y) { return y >= 49 && p.at(x, y) == kBlack; },
        true);
    EXPECT_EQ(bounds(arch), (Box{0, 49, 31, 63})) << "one arch from corner to corner";
    EXPECT_EQ(mouth_rows(p), std::set<int>{18});
    EXPECT_EQ(dots_left_of_head(p), 0u);
}

TEST_F(Figure, SecondWalkingPose) {
    const PalettePicture p = stored(Slot::aruku1);
    // Both arms bent at the body's sides, nowhere near the edges.
    const Box arms = bounds(black_in(p, 0, 26, 31, 45));
    EXPECT_GE(arms.left, 3);
    EXPECT_LE(arms.right, 26);
    // One leg down and forward to about column 17, the other trailing to the
    // lower left corner.
    const auto bottom = black_in(p, 0, 63, 31, 63);
    EXPECT_EQ(p.at(0, 63), kBlack);
    const Box b = bounds(bottom);
    EXPECT_GE(b.right, 16);
    EXPECT_LE(b.right, 18);
    EXPECT_TRUE(black_in(p, 19, 49, 31, 63).empty()) << "the legs stay close together";
    EXPECT_EQ(mouth_rows(p), std::set<int>{18});
    EXPECT_EQ(dots_left_of_head(p), 0u);
}

TEST_F(Figure, Punch) {
    const PalettePicture p = stored(Slot::naguru);
    expect_filled_end(p, 20, 26, "the fist");
    // The arm reaches the fist from the body, rising.
    const auto arm = component(
        p.width, p.height, {29, 23}, [&](int x, int y) { return y >= 20 && p.at(x, y) == kBlack; },
        true);
    EXPECT_LE(bounds(arm).left, 14) << "the fist hangs on an arm from the body";
    expect_dot(p, 2, 0);
    expect_dot(p, 1, 3);
    EXPECT_EQ(dots_left_of_head(p), 2u);
    // The rear arm curled on the left.
    EXPECT_FALSE(black_in(p, 3, 28, 8, 40).empty());
    // The legs bent into one rounded loop: it closes around white.
    const auto inside = component(
        p.width, p.height, {14, 56}, [&](int x, int y) { return p.at(x, y) == kWhite; }, false);
    ASSERT_FALSE(inside.empty());
    const Box hole = bounds(inside);
    EXPECT_GT(hole.top, 49);
    EXPECT_LT(hole.bottom, 63);
    EXPECT_GT(hole.left, 0);
    EXPECT_LT(hole.right, 31);
    EXPECT_GT(mouth_rows(p).size(), 2u) << "the mouth is open";
}

TEST_F(Figure, Kick) {
    const PalettePicture p = stored(Slot::keru);
    expect_filled_end(p, 37, 43, "the foot");
    // The foot ends a leg from the hips.
    const auto leg = component(
        p.width, p.height, {29, 40}, [&](int x, int y) { return y >= 37 && p.at(x, y) == kBlack; },
        true);
    EXPECT_GE(bounds(leg).bottom, 48) << "the foot hangs on a leg from the hips";
    expect_dot(p, 4, 1);
    expect_dot(p, 0, 4);
    EXPECT_EQ(dots_left_of_head(p), 2u);
    // The standing leg down to the lower left.
    const Box stand = bounds(black_in(p, 0, 60, 31, 63));
    EXPECT_LE(stand.left, 1);
    EXPECT_LE(stand.right, 8);
    // The front arm bent up in front, the rear arm back and down.
    EXPECT_LT(bounds(black_in(p, 16, 25, 27, 36)).top, 31);
    EXPECT_GE(bounds(black_in(p, 0, 26, 12, 48)).bottom, 38);
    EXPECT_GT(mouth_rows(p).size(), 2u) << "the mouth is open";
}

}  // namespace
}  // namespace bomo::asset_tests
