/*
 * Drives the game's per-tick step one call at a time and checks both the game state and the calls
 * it makes to a recording service. The fixture loads the form once. Each tick clears the call log
 * first, so every assertion after a tick sees only that tick's calls. Tests write state fields
 * directly between ticks to set up a position, a score or a pose. They then read where the sprites
 * went from the moves in the log.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/form1.h"
#include "tests/support/rule_figures.h"
#include "tests/unit/call_log.h"

namespace bomo {
namespace {

using test::Call;
using test::CallLog;

class FrameTick : public testing::Test {
  protected:
    FrameTick() { form.Form_Load(); }

    // Clearing before the timer call, not after it, leaves this tick's calls in the log for the
    // test to inspect.
    void tick() {
        services.calls.clear();
        form.Timer1_Timer();
    }
    GameState& s() { return form.state(); }

    CallLog services;
    // The form is built on services, so services must be declared first: members are constructed
    // in declaration order.
    Form1 form{services};
};

TEST_F(FrameTick, LoadSetsTheStartValuesAndTouchesNothing) {
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(s().hito_x, 32);
    EXPECT_EQ(s().bomo_x, 352);
    EXPECT_EQ(s().kao_y, 120);
    EXPECT_EQ(s().kao_dy, 1);
    EXPECT_EQ(s().score, 0);
    EXPECT_EQ(s().hito_dx, 0);  // empty until the first arrow key
}

TEST_F(FrameTick, DrawsTheScoreLineAtTheTopLeftFirst) {
    tick();
    ASSERT_GE(services.calls.size(), 2u);
    EXPECT_EQ(services.calls[0].kind, Call::Kind::text_position);
    EXPECT_EQ(services.calls[0].left, 0.0f);
    EXPECT_EQ(services.calls[0].top, 0.0);
    EXPECT_EQ(services.calls[1].kind, Call::Kind::text);
    EXPECT_EQ(services.calls[1].text, "SCORE 0");
    s().score = 12;
    tick();
    EXPECT_EQ(services.of_kind(Call::Kind::text).at(0).text, "SCORE 12");
}

TEST_F(FrameTick, FirstTickPlacesAllThreeSprites) {
    tick();
    const auto hito = services.moves_of(Slot::hito);
    const auto bomo = services.moves_of(Slot::bomo);
    const auto kao = services.moves_of(Slot::kao);
    ASSERT_EQ(hito.size(), 1u);
    ASSERT_EQ(bomo.size(), 1u);
    ASSERT_EQ(kao.size(), 1u);
    EXPECT_EQ(hito[0].left, 32.0f);
    EXPECT_EQ(hito[0].top, 112);
    // The dummy is placed at 351, not 352, because this tick has already stepped bomo_x down by 1
    // before drawing it. The nose takes the same left, and its top is 120 + 1 = 121.
    EXPECT_EQ(bomo[0].left, 351.0f);
    EXPECT_EQ(bomo[0].top, 112);
    EXPECT_EQ(kao[0].left, 351.0f);
    EXPECT_EQ(kao[0].top, 121);
}

// hito_x -> walking picture, from the picture-index rule.
TEST_F(FrameTick, WalkingPictureFollowsThePlayersPosition) {
    for (const auto& [x, index] : figures::kPlayerPictures) {
        const Slot picture = index == 0 ? Slot::aruku0 : Slot::aruku1;
        s().hito_x = x;
        s().hito_dx = 0;
        tick();
        Slot shown{};
        ASSERT_TRUE(services.last_picture(Slot::hito, shown));
        EXPECT_EQ(shown, picture) << "hito_x " << x;
    }
}

// bomo_x after the tick -> dummy picture.
TEST_F(FrameTick, DummyPictureFollowsTheDummysPosition) {
    for (const auto& [x, index] : figures::kDummyPictures) {
        const Slot picture = index == 0 ? Slot::bomoho0 : Slot::bomoho1;
        s().bomo_x = x + 1;  // the tick steps it to x
        tick();
        ASSERT_EQ(s().bomo_x, x);
        Slot shown{};
        ASSERT_TRUE(services.last_picture(Slot::bomo, shown));
        EXPECT_EQ(shown, picture) << "bomo_x " << x;
    }
}

TEST_F(FrameTick, AtScoreOneTheDummyStepsOnePointTwo) {
    s().score = 1;
    // Each tick subtracts 1 + 0.2 * score, so at score 1 the dummy loses 1.2 per tick from 352.
    const double expected_x[] = {350.8, 349.6, 348.4, 347.2, 346};
    const Slot expected_picture[] = {Slot::bomoho1, Slot::bomoho1, Slot::bomoho0, Slot::bomoho0,
                                     Slot::bomoho1};
    for (int i = 0; i < 5; ++i) {
        tick();
        // A tolerance is used because repeatedly subtracting 1.2 is not exact in binary floating
        // point.
        EXPECT_NEAR(s().bomo_x, expected_x[i], 1e-12) << "tick " << i + 1;
        Slot shown{};
        ASSERT_TRUE(services.last_picture(Slot::bomo, shown));
        EXPECT_EQ(shown, expected_picture[i]) << "tick " << i + 1;
    }
}

TEST_F(FrameTick, DummyStepGrowsWithTheScore) {
    // Pairs of score and step, all fitting 1 + 0.2 * score: score 10 gives 3.
    const std::pair<double, double> table[] = {{0, 1}, {1, 1.2}, {2, 1.4}, {5, 2}, {10, 3}};
    for (const auto& [score, step] : table) {
        s().score = score;
        s().bomo_x = 300;
        s().hito_x = 32;
        tick();
        EXPECT_NEAR(300 - s().bomo_x, step, 1e-12) << "score " << score;
    }
}

TEST_F(FrameTick, NoseBobsBetween119And146ReversingOnTicks26_53_80) {
    s().hito_x = -1000;  // far from any contact
    s().bomo_x = 1e6;
    double lowest = 1000;
    double highest = -1000;
    std::vector<int> reversals;
    // The nose starts at 120 moving down by 1 and reaches 146 on tick 26. It then takes 27 ticks
    // each way, turning on ticks 53, 80 and 107, so 108 ticks show four turns.
    for (int t = 1; t <= 108; ++t) {
        const double dy = s().kao_dy;
        tick();
        const std::map<int, double> expected{{1, 121}, {26, 146}, {53, 119}, {80, 146}};
        if (expected.count(t) != 0) {
            EXPECT_EQ(s().kao_y, expected.at(t)) << "tick " << t;
        }
        // A reversal is recorded on the tick whose step flips kao_dy, which is the same tick the
        // height reaches 119 or 146.
        if (s().kao_dy != dy)
            reversals.push_back(t);
        lowest = std::min(lowest, s().kao_y);
        highest = std::max(highest, s().kao_y);
        // The nose is placed at the height reached on this tick.
        EXPECT_EQ(services.moves_of(Slot::kao).at(0).top, s().kao_y);
    }
    EXPECT_EQ(lowest, 119);
    EXPECT_EQ(highest, 146);
    EXPECT_EQ(reversals, (std::vector<int>{26, 53, 80, 107}));
}

TEST_F(FrameTick, ContactComesOnTick296NotBefore) {
    for (int t = 1; t <= 295; ++t) {
        tick();
    }
    // With hito_dx at 0 the player stays at 32, while the dummy falls from 352 to 352 - 295 = 57,
    // which is 25 away. The 296th tick takes it to 56, and the contact ends the program by
    // throwing ProgramEnded.
    EXPECT_EQ(s().bomo_x - s().hito_x, 25);
    EXPECT_EQ(services.of_kind(Call::Kind::message).size(), 0u);
    EXPECT_THROW(tick(), ProgramEnded);
    EXPECT_EQ(s().bomo_x, 56);
}

TEST_F(FrameTick, PlayerIsHeldAt32OrMore) {
    // Walking left by 5 from 32 would reach 27. The tick holds the player at 32 and also draws the
    // sprite there.
    s().hito_dx = -5;
    tick();
    EXPECT_EQ(s().hito_x, 32);
    EXPECT_EQ(services.moves_of(Slot::hito).at(0).left, 32.0f);
    // A shove can leave the player left of 32; the next walking tick puts it back.
    s().hito_x = 3.5;
    // 3.5 + 5 = 8.5 is still left of 32, so the same hold lifts the player to 32.
    s().hito_dx = 5;
    tick();
    EXPECT_EQ(s().hito_x, 32);
    // No limit on the right.
    s().hito_x = 500;
    s().bomo_x = 1000;
    tick();
    EXPECT_EQ(s().hito_x, 505);
}

TEST_F(FrameTick, StrikePoseFreezesThePlayerForExactlyOneTick) {
    s().hito_dx = 5;
    // pose_timer loses 0.5 per tick. While it is still positive after that step, the player is
    // neither moved nor drawn. On the tick it reaches 0, walking resumes, so a timer of 1 freezes
    // exactly one tick.
    s().pose_timer = 1;
    tick();
    EXPECT_EQ(s().pose_timer, 0.5);
    EXPECT_EQ(s().hito_x, 32);
    EXPECT_TRUE(services.moves_of(Slot::hito).empty());
    Slot shown{};
    EXPECT_FALSE(services.last_picture(Slot::hito, shown));
    // The dummy and the nose go on.
    EXPECT_EQ(services.moves_of(Slot::bomo).size(), 1u);
    EXPECT_EQ(services.moves_of(Slot::kao).size(), 1u);

    tick();
    EXPECT_EQ(s().pose_timer, 0);
    // 32 + 5: the walk delayed by the pose now happens.
    EXPECT_EQ(s().hito_x, 37);
    EXPECT_TRUE(services.last_picture(Slot::hito, shown));
    EXPECT_EQ(services.moves_of(Slot::hito).size(), 1u);

    tick();
    EXPECT_EQ(s().pose_timer, 0);  // never below 0
}

}  // namespace
}  // namespace bomo
