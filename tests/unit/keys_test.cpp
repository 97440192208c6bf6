/*
 * Checks how Form1's key handlers set the walking step, start the kick and punch poses and decide
 * hits. Each test gets a fixture that loads the form, puts bomo out of reach, and logs every call
 * the form makes on its services in a CallLog. Tests then read both GameState and the pictures and
 * moves the form asked for. Timer ticks wear the pose down, and a strike latch set by each strike
 * blocks further strikes until a key-up. The parameterised hit tests pin the distances and kao_y
 * values at which a strike moves bomo.
 */
#include <gtest/gtest.h>

#include "game/form1.h"
#include "tests/unit/call_log.h"

namespace bomo {
namespace {

using test::Call;
using test::CallLog;

constexpr std::int16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kX = 88, kZ = 90;
constexpr std::int16_t kShiftKey = 16, kControlKey = 17;

class Keys : public testing::Test {
  protected:
    Keys() {
        form.Form_Load();
        // Far apart, so no strike lands unless a test sets it up.
        s().bomo_x = 300;
    }
    void down(std::int16_t code, std::int16_t shift = 0) { form.Form_KeyDown(code, shift); }
    void up(std::int16_t code, std::int16_t shift = 0) { form.Form_KeyUp(code, shift); }
    void tick() { form.Timer1_Timer(); }
    GameState& s() { return form.state(); }
    // Returns the last picture the form set for Slot::hito, and fails the test if none was set, in
    // which case the value-initialised Slot is returned.
    Slot hito_picture() {
        Slot shown{};
        EXPECT_TRUE(services.last_picture(Slot::hito, shown));
        return shown;
    }

    // Declared before form because members are built in declaration order, and form is built with
    // services.
    CallLog services;
    Form1 form{services};
};

// Any key-up clears the step, even one of another key: releasing Right after pressing Left stops
// the walk, and so does releasing Control.
TEST_F(Keys, ArrowsSetTheStepAndAnyKeyUpClearsIt) {
    down(kRight);
    EXPECT_EQ(s().hito_dx, 5);
    down(kRight);  // auto-repeat
    EXPECT_EQ(s().hito_dx, 5);
    down(kLeft);  // the last arrow wins
    EXPECT_EQ(s().hito_dx, -5);
    up(kRight);
    EXPECT_EQ(s().hito_dx, 0);
    down(kLeft, 1);  // shift changes nothing
    EXPECT_EQ(s().hito_dx, -5);
    up(kControlKey);
    EXPECT_EQ(s().hito_dx, 0);
}

TEST_F(Keys, OtherKeysChangeNothingOnKeyDown) {
    down(kRight);
    // The whole state is copied, but only hito_dx is compared with it; the other checks use fixed
    // values.
    const GameState before = s();
    for (std::int16_t code : {kUp, kDown, kShiftKey, kControlKey, std::int16_t{0}, std::int16_t{65},
                              std::int16_t{89}, std::int16_t{-1}}) {
        down(code);
    }
    EXPECT_EQ(s().hito_dx, before.hito_dx);
    EXPECT_EQ(s().pose_timer, 0);
    EXPECT_EQ(s().strike_latch, 0);
    // An empty log also shows that neither Form_Load nor the Right arrow made a service call.
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(Keys, MissedStrikeShowsThePoseAndSetsTheLatch) {
    down(kX);
    EXPECT_EQ(hito_picture(), Slot::keru);
    EXPECT_EQ(s().pose_timer, 1);
    EXPECT_EQ(s().strike_latch, 1);
    EXPECT_EQ(s().bomo_x, 300);  // no knock-away
}

TEST_F(Keys, HoldingXKicksOnceUntilAKeyUpAndThePoseIsOver) {
    down(kX);
    // Clearing the log here means only the pictures set by the later calls are checked below.
    services.calls.clear();
    down(kX);  // repeats find the latch set
    // Two ticks bring pose_timer from 1 to 0, half a step each, as the next test shows.
    tick();
    tick();
    down(kX);  // pose over, but no key-up yet
    for (const auto& c : services.of_kind(Call::Kind::picture)) {
        EXPECT_NE(c.source, Slot::keru);
    }
    EXPECT_EQ(s().pose_timer, 0);
    EXPECT_EQ(s().strike_latch, 1);
    up(kX);
    down(kX);
    EXPECT_EQ(s().pose_timer, 1);
    EXPECT_EQ(hito_picture(), Slot::keru);
}

// Releasing the key clears the latch, but a strike still needs pose_timer to be back at 0.
TEST_F(Keys, StrikeBeforeTheSecondTickDoesNothingEvenAfterAKeyUp) {
    down(kZ);
    up(kZ);
    tick();  // pose_timer 0.5
    down(kZ);
    EXPECT_EQ(s().pose_timer, 0.5);
    tick();    // pose over
    down(kZ);  // the held key's next repeat strikes
    EXPECT_EQ(s().pose_timer, 1);
    EXPECT_EQ(hito_picture(), Slot::naguru);
}

// The latch set by X still blocks Z after the pose ends, until X itself is released.
TEST_F(Keys, PunchWhileXStillHeldWaitsForItsKeyUp) {
    down(kX);
    tick();
    tick();
    down(kZ);
    EXPECT_EQ(s().pose_timer, 0);
    EXPECT_NE(hito_picture(), Slot::naguru);
    up(kX);
    down(kZ);
    EXPECT_EQ(hito_picture(), Slot::naguru);
}

// Shift values 1 and 7 neither block a strike nor change its picture.
TEST_F(Keys, ShiftHeldStillStrikes) {
    down(kX, 1);
    EXPECT_EQ(hito_picture(), Slot::keru);
    up(kX, 1);
    tick();
    tick();
    down(kZ, 7);
    EXPECT_EQ(hito_picture(), Slot::naguru);
}

// The key-up of a strike key also clears the walking step set by Right.
TEST_F(Keys, KeyUpDuringWalkStopsIt) {
    down(kRight);
    down(kX);
    up(kX);
    EXPECT_EQ(s().hito_dx, 0);
}

// distance is bomo_x less hito_x, and lands says whether bomo is moved.
struct HitCase {
    std::int16_t key;
    double distance;
    double kao_y;
    bool lands;
    // Names each case in gtest's output, with 88 as the kick key.
    friend void PrintTo(const HitCase& c, std::ostream* os) {
        *os << (c.key == 88 ? "kick" : "punch") << " at " << c.distance << " nose " << c.kao_y;
    }
};

class HitTest : public Keys, public testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, StrictBoundaries) {
    const auto& c = GetParam();
    s().hito_x = 100;
    s().bomo_x = 100 + c.distance;
    s().kao_y = c.kao_y;
    down(c.key);
    // The strike picture is set before the hit test.
    ASSERT_FALSE(services.calls.empty());
    EXPECT_EQ(services.calls.front().kind, Call::Kind::picture);
    // A strike counts as landed when the log holds any move of Slot::bomo.
    const bool slid = !services.moves_of(Slot::bomo).empty();
    EXPECT_EQ(slid, c.lands) << "key " << c.key << " distance " << c.distance << " kao_y "
                             << c.kao_y;
}

// For a kick, 36.9 lands and 37 does not; negative distances land, and so do kao_y values of 139
// and 146, but not 138. A punch at distance 36 lands from kao_y 124 to 132 but not at 123, 133 or
// 140, and it misses at 37.
INSTANTIATE_TEST_SUITE_P(Boundaries, HitTest,
                         testing::Values(HitCase{kX, 36, 139, true}, HitCase{kX, 37, 139, false},
                                         HitCase{kX, 36, 138, false}, HitCase{kX, 36, 146, true},
                                         HitCase{kX, 0, 140, true}, HitCase{kX, -10, 140, true},
                                         HitCase{kX, 36.9, 139, true}, HitCase{kX, 30, 130, false},
                                         HitCase{kZ, 36, 124, true}, HitCase{kZ, 36, 132, true},
                                         HitCase{kZ, 36, 123, false}, HitCase{kZ, 36, 133, false},
                                         HitCase{kZ, 37, 128, false}, HitCase{kZ, 36, 140, false},
                                         HitCase{kZ, -5, 128, true}));

}  // namespace
}  // namespace bomo
