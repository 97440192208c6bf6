// The wooden dummy's two walking pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/stored_pictures.h"
#include "tests/assets/asset_test_support.h"

namespace bomo::asset_tests {
namespace {

// Indexes of dummy_palette's first and last entries; wood() counts every index between them as
// wood.
constexpr int kBlack = 0;
constexpr int kWhite = 15;

bool wood(int index) {
    return index != kBlack && index != kWhite;
}

// Each dummy slot is 32 by 64, uses the dummy palette and puts every one of its 16 indexes to use.
TEST(DummyPictures, SizePaletteAndEveryEntryUsed) {
    for (Slot slot : {Slot::bomo, Slot::bomoho0, Slot::bomoho1}) {
        const PalettePicture p = stored(slot);
        ASSERT_EQ(p.width, 32);
        ASSERT_EQ(p.height, 64);
        EXPECT_EQ(p.palette, dummy_palette());
        EXPECT_EQ(std::set<int>(p.indexes.begin(), p.indexes.end()).size(), 16u)
            << "all 16 entries are used";
    }
}

TEST(DummyPictures, BomoIsBomoho0PixelForPixel) {
    EXPECT_EQ(stored(Slot::bomo).indexes, stored(Slot::bomoho0).indexes);
}

// Rows 0 to 58 must match exactly, and ASSERT stops at the first mismatch; at least one pixel of
// rows 59 to 63 must differ, which is where the feet lie.
TEST(DummyPictures, PosesDifferOnlyInRows59To63) {
    const PalettePicture a = stored(Slot::bomoho0);
    const PalettePicture b = stored(Slot::bomoho1);
    bool feet_differ = false;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (y < 59) {
                ASSERT_EQ(a.at(x, y), b.at(x, y)) << "at " << x << "," << y;
            } else {
                feet_differ = feet_differ || a.at(x, y) != b.at(x, y);
            }
        }
    }
    EXPECT_TRUE(feet_differ);
}

class DummyBody : public ::testing::TestWithParam<Slot> {
  protected:
    // Each test decodes its parameter's slot afresh.
    void SetUp() override { p = stored(GetParam()); }
    PalettePicture p;
};

TEST_P(DummyBody, Columns0And1WhiteAllTheWayDown) {
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(p.at(0, y), kWhite) << "row " << y;
        EXPECT_EQ(p.at(1, y), kWhite) << "row " << y;
    }
}

TEST_P(DummyBody, OutlineWithRoundedCornersInColumns2To31Rows0To58) {
    // Only rows 0 to 58, the body above the feet, are searched.
    const auto body = where(32, 59, [&](int x, int y) { return p.at(x, y) != kWhite; });
    EXPECT_EQ(bounds(body), (Box{2, 0, 31, 58})) << to_string(bounds(body));
    // Straight sides wherever the nose band can lie (rows 7 to 55) and more.
    for (int y = 3; y <= 55; ++y) {
        EXPECT_EQ(p.at(2, y), kBlack) << "left outline, row " << y;
        EXPECT_EQ(p.at(31, y), kBlack) << "right outline, row " << y;
    }
    for (int x = 5; x <= 28; ++x) {
        EXPECT_EQ(p.at(x, 0), kBlack) << "top outline, column " << x;
        EXPECT_EQ(p.at(x, 58), kBlack) << "bottom outline, column " << x;
    }
    // Rounded corners: the corner pixels lie outside.
    for (auto [x, y] : {std::pair{2, 0}, {31, 0}, {2, 58}, {31, 58}})
        EXPECT_EQ(p.at(x, y), kWhite) << "corner " << x << "," << y;
}

TEST_P(DummyBody, FilledWithWoodAndGrain) {
    int grain = 0;
    // Rows 1 to 57 lie strictly inside the top and bottom outlines; in each, the scans from column
    // 2 rightward and from column 31 leftward stop at the first black pixel on that side, the
    // outline.
    for (int y = 1; y <= 57; ++y) {
        // Between the outline's two sides of this row nothing is white.
        int left = 2;
        while (p.at(left, y) != kBlack)
            ++left;
        int right = 31;
        while (p.at(right, y) != kBlack)
            --right;
        for (int x = left + 1; x < right; ++x) {
            EXPECT_NE(p.at(x, y), kWhite) << "at " << x << "," << y;
            // Index 1 counts as grain; the total over the whole body must pass 40.
            grain += p.at(x, y) == 1 ? 1 : 0;
        }
    }
    EXPECT_GT(grain, 40) << "dark grain strokes";
}

INSTANTIATE_TEST_SUITE_P(BothPoses, DummyBody, ::testing::Values(Slot::bomoho0, Slot::bomoho1),
                         [](const auto& info) {
                             return std::string(info.param == Slot::bomoho0 ? "bomoho0"
                                                                            : "bomoho1");
                         });

// A black-outlined wooden foot 11 wide and 4 high, its top row at `top`.
void expect_foot(const PalettePicture& p, int left, int top, const char* what) {
    // Bounds are inclusive: left + 10 spans 11 columns and top + 3 spans 4 rows, so a foot at left
    // 3, top 59 covers columns 3 to 13, rows 59 to 62.
    const int right = left + 10;
    const int bottom = top + 3;
    for (int x = left; x <= right; ++x) {
        EXPECT_EQ(p.at(x, top), kBlack) << what << ": top edge, column " << x;
        EXPECT_EQ(p.at(x, bottom), kBlack) << what << ": bottom edge, column " << x;
    }
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(p.at(left, y), kBlack) << what << ": left edge, row " << y;
        EXPECT_EQ(p.at(right, y), kBlack) << what << ": right edge, row " << y;
    }
    // The 9 by 2 inside must be neither outline black nor background white.
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x)
            EXPECT_TRUE(wood(p.at(x, y))) << what << ": wood at " << x << "," << y;
}

// Rows 59 to 63 hold only the two feet and one short leg, on white.
void expect_feet(Slot slot, int raised_left, int down_left) {
    const PalettePicture p = stored(slot);
    expect_foot(p, raised_left, 59, "raised foot");
    // The foot that is down starts a row lower, at rows 60 to 63, leaving row 59 above it for the
    // leg.
    expect_foot(p, down_left, 60, "foot down");
    // The raised foot ends at row 62, so row 63 below it stays white.
    for (int x = raised_left; x <= raised_left + 10; ++x)
        EXPECT_EQ(p.at(x, 63), kWhite) << "under the raised foot, column " << x;
    // The short leg joins the foot that is down to the body in row 59.
    const auto leg = where(32, 64, [&](int x, int y) {
        return y == 59 && x >= down_left && x <= down_left + 10 && p.at(x, y) != kWhite;
    });
    EXPECT_GE(leg.size(), 2u);
    EXPECT_LE(leg.size(), 7u) << "a short leg, narrower than the foot";
    // Everything else in rows 59 to 63 is white.
    for (int y = 59; y <= 63; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The raised foot's box stops at row 62; the lowered foot's box covers rows 59 to 63,
            // so it also holds the leg's row.
            const bool in_raised = x >= raised_left && x <= raised_left + 10 && y <= 62;
            const bool in_down = x >= down_left && x <= down_left + 10;
            if (!in_raised && !in_down) {
                EXPECT_EQ(p.at(x, y), kWhite) << "at " << x << "," << y;
            }
        }
    }
}

TEST(DummyFeet, FirstPoseFrontFootRaisedRearFootDown) {
    // Raised foot in columns 3 to 13, foot down in columns 21 to 31; the second pose swaps the
    // two.
    expect_feet(Slot::bomoho0, 3, 21);
}

TEST(DummyFeet, SecondPoseFrontFootDownRearFootRaised) {
    expect_feet(Slot::bomoho1, 21, 3);
}

}  // namespace
}  // namespace bomo::asset_tests
