#include <gtest/gtest.h>

#include "game/form1.h"
#include "tests/support/rule_figures.h"
#include "tests/unit/call_log.h"

namespace bomo {
namespace {

using test::Call;
using test::CallLog;

// A tick that finds the dummy in contact with the player at `hito_x`.
struct Contact {
    explicit Contact(double hito_x) {
        form.Form_Load();
        form.state().hito_x = hito_x;
        form.state().bomo_x = hito_x + 25;  // the tick steps it to 24 away
        try {
            form.Timer1_Timer();
        } catch (const ProgramEnded&) {
            ended = true;
        }
    }
    // The tick's own move of hito comes first; then the shove, up to and
    // including the pass that takes the player below 0; then the fall.
    std::vector<Call> shove() const { return split().first; }
    std::vector<Call> fall() const { return split().second; }
    std::pair<std::vector<Call>, std::vector<Call>> split() const {
        const auto hito = services.moves_of(Slot::hito);
        std::pair<std::vector<Call>, std::vector<Call>> parts;
        bool falling = false;
        for (std::size_t i = 1; i < hito.size(); ++i) {
            (falling ? parts.second : parts.first).push_back(hito[i]);
            falling = falling || hito[i].left < 0.0f;
        }
        return parts;
    }

    CallLog services;
    Form1 form{services};
    bool ended = false;
};

struct ShoveCase : figures::Shove {
    friend void PrintTo(const ShoveCase& c, std::ostream* os) {
        *os << "player at " << c.player_at;
    }
};

std::vector<ShoveCase> shove_cases() {
    std::vector<ShoveCase> cases;
    for (const auto& shove : figures::kShoves) {
        cases.push_back(ShoveCase{shove});
    }
    return cases;
}

// The pass counts and places of the shove and the fall, here and below, are
// those of 0.2 added pass after pass, every sum rounded to a double on its
// own: they hold the rules as built (no fused or wider arithmetic) to them.
class Shove : public testing::TestWithParam<ShoveCase> {};

TEST_P(Shove, PushesUpToAHundredPixelsAndDropsAPlayerPastTheLeftEnd) {
    const auto& c = GetParam();
    Contact contact(c.player_at);
    EXPECT_EQ(contact.shove().size(), c.passes) << "from " << c.player_at;
    EXPECT_EQ(contact.ended, c.falls);
    EXPECT_EQ(contact.fall().size(), c.falls ? static_cast<std::size_t>(figures::kDropPasses) : 0u);
    EXPECT_EQ(contact.services.of_kind(Call::Kind::message).size(), c.falls ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Figures, Shove, testing::ValuesIn(shove_cases()));

TEST(Defeat, FromThirtyTwoTheLastShoveGoesJustBelowZeroThenTheFall) {
    Contact contact(32);
    const auto shove = contact.shove();
    ASSERT_EQ(shove.size(), 161u);
    EXPECT_GT(shove[159].left, 0.0f);  // about 8.02e-14, not below 0
    EXPECT_NEAR(shove[159].left, 8.02e-14, 0.01e-14);
    EXPECT_EQ(shove.back().left, static_cast<float>(figures::kShoveFrom32EndsAt));
    const auto fall = contact.fall();
    ASSERT_EQ(fall.size(), static_cast<std::size_t>(figures::kDropPasses));
    EXPECT_EQ(fall.front().left, 0.0f);
    EXPECT_EQ(fall.front().top, 112);
    EXPECT_EQ(fall.back().left, 0.0f);
    EXPECT_EQ(fall.back().top, figures::kDropLastTop);
    EXPECT_EQ(contact.form.state().drop_y, figures::kDropY);
}

TEST(Defeat, ShowsTheScoreUnderGameOverThenEnds) {
    Contact contact(32);
    ASSERT_TRUE(contact.ended);
    const auto& calls = contact.services.calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].kind, Call::Kind::message);
    EXPECT_EQ(calls[calls.size() - 2].title, "GAME OVER");
    EXPECT_EQ(calls[calls.size() - 2].text, "SCORE 0");
    EXPECT_EQ(calls.back().kind, Call::Kind::end);
}

TEST(Defeat, ScoreInTheMessage) {
    CallLog services;
    Form1 form(services);
    form.Form_Load();
    form.state().score = 12;
    form.state().bomo_x = 32 + 24 + 1 + 12.0 / 5;
    EXPECT_THROW(form.Timer1_Timer(), ProgramEnded);
    EXPECT_EQ(services.of_kind(Call::Kind::message).at(0).text, "SCORE 12");
}

TEST(Defeat, ShoveWithoutFallLeavesThePlayerAHundredFurtherLeft) {
    Contact contact(102);
    const auto& s = contact.form.state();
    EXPECT_NEAR(s.hito_x, 2, 1e-12);
    EXPECT_EQ(s.hito_x, 1.999999999999088);
    EXPECT_EQ(s.step_count, 100.00000000000088);
    // The dummy and the nose stay where the tick put them, and no score line.
    EXPECT_EQ(contact.services.moves_of(Slot::bomo).size(), 1u);
    EXPECT_EQ(contact.services.moves_of(Slot::kao).size(), 1u);
    EXPECT_EQ(contact.services.of_kind(Call::Kind::text).size(), 1u);

    // The next tick that walks puts the player back at 32.
    contact.services.calls.clear();
    contact.form.state().bomo_x = 400;
    contact.form.Timer1_Timer();
    EXPECT_EQ(s.hito_x, 32);
}

TEST(Defeat, ZeroIsNotBelowZero) {
    // From 100 the shove reaches about 0 on pass 500 and goes just below it.
    Contact contact(100);
    EXPECT_TRUE(contact.ended);
    EXPECT_EQ(contact.shove().size(), 500u);
    EXPECT_LT(contact.shove().back().left, 0.0f);
}

}  // namespace
}  // namespace bomo
