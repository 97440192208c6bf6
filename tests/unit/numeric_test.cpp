/*
 * Checks the game's number helpers against fixed examples. round_half_even and whole_mod run as
 * parameterized suites whose PrintTo puts each case's input into failure messages. to_single,
 * to_short and number_text are checked with plain expectations.
 */
#include "game/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bomo {
namespace {

struct RoundCase {
    double x;
    double expected;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.x; }
};

class RoundHalfEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, GoesToNearestAndHalvesToEven) {
    // Ties go to the even neighbour: 16.5 gives 16 and 17.5 gives 18, while 16.4999 and 16.5001
    // are not ties and give 16 and 17. Negatives mirror this, so -3.5 gives -4.
    EXPECT_EQ(round_half_even(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, RoundHalfEven,
                         testing::Values(RoundCase{16.5, 16}, RoundCase{17.5, 18},
                                         RoundCase{2.5, 2}, RoundCase{18.5, 18},
                                         RoundCase{23.5, 24}, RoundCase{-2.5, -2},
                                         RoundCase{-3.5, -4}, RoundCase{16.4999, 16},
                                         RoundCase{16.5001, 17}, RoundCase{0, 0}));

struct ModCase {
    double a;
    double b;
    double expected;
    friend void PrintTo(const ModCase& c, std::ostream* os) { *os << c.a << " mod " << c.b; }
};

class WholeMod : public testing::TestWithParam<ModCase> {};

TEST_P(WholeMod, RoundsFirstAndKeepsTheDividendsSign) {
    const auto& c = GetParam();
    // The dividend is rounded half to even before the remainder is taken: 16.5 becomes 16 and
    // gives 0, and 17.5 becomes 18 and gives 0. The result keeps the dividend's sign, so -3 mod 2
    // gives -1.
    EXPECT_EQ(whole_mod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Examples, WholeMod,
                         testing::Values(ModCase{17, 2, 1}, ModCase{16.5, 2, 0},
                                         ModCase{17.5, 2, 0}, ModCase{-3, 2, -1},
                                         // the picture index of 33, 35 and 34 halved
                                         ModCase{33.0 / 2, 2, 0}, ModCase{35.0 / 2, 2, 0},
                                         ModCase{34.0 / 2, 2, 1}));

TEST(ToSingle, IsTheNearestFloat) {
    // 31.8 has no exact float, and the nearest one widened back to double is 31.799999237060547,
    // while 32 is exact.
    EXPECT_EQ(static_cast<double>(to_single(31.8)), 31.799999237060547);
    EXPECT_EQ(static_cast<double>(to_single(32)), 32.0);
}

TEST(ToShort, TakesTheRoundedValue) {
    EXPECT_EQ(to_short(0), 0);
    EXPECT_EQ(to_short(1), 1);
    // 0.5 and 1.5 are ties, rounded to the even 0 and 2.
    EXPECT_EQ(to_short(0.5), 0);
    EXPECT_EQ(to_short(1.5), 2);
}

TEST(NumberText, SpaceBeforeWholeNumbersMinusBeforeNegatives) {
    EXPECT_EQ(number_text(0), " 0");
    EXPECT_EQ(number_text(12), " 12");
    EXPECT_EQ(number_text(100), " 100");
    EXPECT_EQ(number_text(-7), "-7");
    EXPECT_EQ("SCORE" + number_text(12), "SCORE 12");
}

}  // namespace
}  // namespace bomo
