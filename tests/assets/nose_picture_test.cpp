// The nose band kao, alone and laid over the dummy.
#include <gtest/gtest.h>

#include <set>

#include "tests/assets/asset_test_support.h"

namespace bomo::asset_tests {
namespace {

// These are palette indexes, not colours: the picture stores one index a pixel, and these name the
// entries the checks below look for.
constexpr int kBlack = 0;
constexpr int kDarkRed = 1;
constexpr int kRed = 3;
constexpr int kBrown = 4;
constexpr int kWhite = 15;

// Each test loads the stored kao picture afresh; with() lists every point that holds a given
// index.
class NosePicture : public ::testing::Test {
  protected:
    void SetUp() override { p = stored(Slot::kao); }
    std::vector<Point> with(int index) const {
        return where(p.width, p.height, [&](int x, int y) { return p.at(x, y) == index; });
    }
    PalettePicture p;
};

TEST_F(NosePicture, SizePaletteAndEveryEntryUsed) {
    ASSERT_EQ(p.width, 32);
    ASSERT_EQ(p.height, 22);
    EXPECT_EQ(p.palette, nose_palette());
    // All 16 palette entries occur at least once among the pixels.
    EXPECT_EQ(std::set<int>(p.indexes.begin(), p.indexes.end()).size(), 16u);
}

TEST_F(NosePicture, RedTipExactlyInColumn0Rows6To11) {
    const auto red = with(kRed);
    EXPECT_EQ(red.size(), 6u);
    // Six pixels in a box one column wide and six rows high fill column 0 from row 6 to 11
    // exactly.
    EXPECT_EQ(bounds(red), (Box{0, 6, 0, 11})) << to_string(bounds(red));
}

// Column 1 is black at the tip's top and bottom rows, 6 and 11, and between them it is neither
// black nor white.
TEST_F(NosePicture, NoseBumpWithBlackEdgesThroughTheOutline) {
    EXPECT_EQ(p.at(1, 6), kBlack);
    EXPECT_EQ(p.at(1, 11), kBlack);
    for (int y = 7; y <= 10; ++y) {
        EXPECT_NE(p.at(1, y), kWhite) << "row " << y;
        EXPECT_NE(p.at(1, y), kBlack) << "row " << y;
    }
}

TEST_F(NosePicture, Columns0And1WhiteOutsideTheNoseRows) {
    const auto white = with(kWhite);
    for (const Point& w : white)
        EXPECT_LE(w.x, 1) << "white only in columns 0 and 1, not at " << w.x << "," << w.y;
    // Outside rows 6 to 11, columns 0 and 1 are both white, and white appears nowhere else.
    for (int y = 0; y < 22; ++y) {
        if (y >= 6 && y <= 11)
            continue;
        EXPECT_EQ(p.at(0, y), kWhite) << "row " << y;
        EXPECT_EQ(p.at(1, y), kWhite) << "row " << y;
    }
}

TEST_F(NosePicture, LargeFilledOvalEyeInColumns6To10Rows0To9) {
    // The black pixels reached from (8, 4) make the eye, and its middle column 8 and middle row 4
    // are black from end to end.
    const auto eye = component(
        32, 22, {8, 4}, [&](int x, int y) { return p.at(x, y) == kBlack; }, false);
    EXPECT_EQ(bounds(eye), (Box{6, 0, 10, 9})) << to_string(bounds(eye));
    for (int y = 0; y <= 9; ++y)
        EXPECT_EQ(p.at(8, y), kBlack) << "filled, row " << y;
    for (int x = 6; x <= 10; ++x)
        EXPECT_EQ(p.at(x, 4), kBlack) << "filled, column " << x;
    // An oval: the corners of its box are not black.
    EXPECT_NE(p.at(6, 0), kBlack);
    EXPECT_NE(p.at(10, 9), kBlack);
}

TEST_F(NosePicture, RoundedBrownShapeOutlinedInBlackInColumns2To8Rows12To21) {
    const auto brown = component(
        32, 22, {4, 16}, [&](int x, int y) { return p.at(x, y) == kBrown; }, false);
    ASSERT_GT(brown.size(), 20u);
    std::vector<Point> shape = brown;
    for (const Point& b : brown) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int x = b.x + dx;
            const int y = b.y + dy;
            // A brown pixel at the picture's edge would mean the black rim has a gap, so the test
            // stops there.
            ASSERT_TRUE(x >= 0 && y >= 0 && x < 32 && y < 22) << "the shape is not closed";
            if (p.at(x, y) != kBrown) {
                EXPECT_EQ(p.at(x, y), kBlack) << "outline at " << x << "," << y;
                shape.push_back({x, y});
            }
        }
    }
    EXPECT_EQ(bounds(shape), (Box{2, 12, 8, 21})) << to_string(bounds(shape));
    // Rounded: the outer corners on the right are not part of it.
    EXPECT_NE(p.at(8, 12), kBlack);
    EXPECT_NE(p.at(8, 21), kBlack);
}

TEST_F(NosePicture, SmallUMouthInColumns14To19Rows16To21WithADarkRedFoot) {
    const auto red = with(kDarkRed);
    EXPECT_EQ(red.size(), 6u);
    const Box foot = bounds(red);
    EXPECT_GE(foot.left, 14);
    EXPECT_LE(foot.right, 19);
    EXPECT_EQ(foot.bottom, 21);
    const auto u = component(
        32, 22, {14, 16}, [&](int x, int y) { return p.at(x, y) == kBlack; }, true);
    const Box box = bounds(u);
    EXPECT_EQ(box.left, 14);
    EXPECT_EQ(box.right, 19);
    EXPECT_EQ(box.top, 16);
    // The U's lowest row is at most the foot's top row, so the foot continues the U downward
    // rather than sitting apart from it.
    EXPECT_LT(box.bottom, foot.top + 1) << "the dark red lies at the U's foot";
    std::vector<Point> mouth = u;
    mouth.insert(mouth.end(), red.begin(), red.end());
    EXPECT_EQ(bounds(mouth), (Box{14, 16, 19, 21})) << to_string(bounds(mouth));
    // A U: open at the top, both sides black.
    for (int y = 16; y <= 18; ++y) {
        EXPECT_EQ(p.at(14, y), kBlack);
        EXPECT_EQ(p.at(19, y), kBlack);
        for (int x = 15; x <= 18; ++x)
            EXPECT_NE(p.at(x, y), kBlack) << "inside the U at " << x << "," << y;
    }
}

TEST_F(NosePicture, OutlineColumnsFallOnTheDummysAtEveryHeight) {
    for (int y = 0; y < 22; ++y) {
        EXPECT_EQ(p.at(31, y), kBlack) << "right outline, row " << y;
        // The left outline opens only where the nose passes through it.
        if (y < 7 || y > 10) {
            EXPECT_EQ(p.at(2, y), kBlack) << "left outline, row " << y;
        }
    }
    // For both dummy pictures and each top from 7 to 34, the band's 22 rows (down to row 34 + 21 =
    // 55) must meet index 0 in columns 2 and 31 and never index 15 between them, so the kao's
    // outline columns line up with the dummy's wherever it is laid in that range.
    for (Slot slot : {Slot::bomoho0, Slot::bomoho1}) {
        const PalettePicture dummy = stored(slot);
        for (int top = 7; top <= 34; ++top) {
            for (int y = 0; y < 22; ++y) {
                ASSERT_EQ(dummy.at(2, top + y), 0) << "top " << top << ", row " << y;
                ASSERT_EQ(dummy.at(31, top + y), 0) << "top " << top << ", row " << y;
                for (int x = 3; x <= 30; ++x)
                    ASSERT_NE(dummy.at(x, top + y), 15)
                        << "the band covers only wood, top " << top << " at " << x;
            }
        }
    }
}

}  // namespace
}  // namespace bomo::asset_tests
