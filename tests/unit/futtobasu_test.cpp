#include <gtest/gtest.h>

#include "game/form1.h"
#include "tests/support/rule_figures.h"
#include "tests/unit/call_log.h"

namespace bomo {
namespace {

using test::Call;
using test::CallLog;

// A kick that lands with the dummy at `bomo_x` and the player at `hito_x`.
struct Knock {
    explicit Knock(double bomo_x, double hito_x) {
        form.Form_Load();
        form.state().bomo_x = bomo_x;
        form.state().hito_x = hito_x;
        form.state().kao_y = 140;
        form.state().kao_dy = 1;
        std::int16_t kick = 88;
        form.Form_KeyDown(kick, 0);
    }
    // The slide passes: each moves the nose to top 112, at the dummy's left.
    int slide_passes() const {
        int n = 0;
        for (const auto& c : services.moves_of(Slot::kao))
            n += c.top == 112 ? 1 : 0;
        return n;
    }
    // The slide pass on which each drop came.
    std::vector<int> drop_passes() const {
        std::vector<int> out;
        int slide = 0;
        bool dropping = false;
        for (const auto& c : services.moves_of(Slot::kao)) {
            if (c.top == 112) {
                ++slide;
                dropping = false;
            } else if (!dropping) {
                out.push_back(slide);
                dropping = true;
            }
        }
        return out;
    }

    CallLog services;
    Form1 form{services};
};

// The figures of each knock-away, printed by where the dummy was struck.
struct KnockCase : figures::Knock {
    friend void PrintTo(const KnockCase& c, std::ostream* os) {
        *os << "struck at " << c.struck_at << " player at " << c.player_at;
    }
};

std::vector<KnockCase> knock_cases() {
    std::vector<KnockCase> cases;
    for (const auto& k : figures::knocks()) {
        cases.push_back(KnockCase{k});
    }
    return cases;
}

class KnockAway : public testing::TestWithParam<KnockCase> {};

TEST_P(KnockAway, SlidesTwoHundredFiftyPassesAndDropsPastTheRightEnd) {
    const auto& c = GetParam();
    Knock k(c.struck_at, c.player_at);
    const auto& s = k.form.state();
    EXPECT_EQ(k.slide_passes(), figures::kSlidePasses);
    EXPECT_EQ(s.step_count, 50.00000000000017);
    EXPECT_EQ(k.drop_passes(), c.drops_on);
    EXPECT_EQ(s.score, static_cast<double>(c.drops_on.size()));
    EXPECT_EQ(s.bomo_x, c.ends_at);
    // The strike pose outlasts the sequence.
    EXPECT_EQ(s.pose_timer, 1);
    EXPECT_EQ(s.strike_latch, 1);
    if (c.drops_on.empty()) {
        EXPECT_EQ(s.kao_y, 140);
        EXPECT_EQ(s.hito_x, c.player_at);
    } else {
        EXPECT_EQ(s.kao_y, 120);
        EXPECT_EQ(s.kao_dy, 1);
        EXPECT_EQ(s.hito_x, 32);
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, KnockAway, testing::ValuesIn(knock_cases()));

TEST(KnockAwayDetail, StruckAt340WithThePlayerAt310) {
    Knock k(340, 310);
    // The walk back: 1391 passes, the last one passed as a float.
    const auto hito = k.services.moves_of(Slot::hito);
    ASSERT_EQ(hito.size(), 1391u);
    EXPECT_EQ(hito.back().left, static_cast<float>(31.800000000008982));
    EXPECT_EQ(hito.back().top, 112);
    // The drop: 321 moves of each of the dummy and the nose at left 384.
    int drop_bomo = 0;
    int drop_kao = 0;
    for (const auto& c : k.services.calls) {
        if (c.kind != Call::Kind::move || c.left != 384.0f)
            continue;
        if (c.slot == Slot::bomo && c.top != 112)
            ++drop_bomo;
        if (c.slot == Slot::kao && c.top != 112)
            ++drop_kao;
    }
    EXPECT_EQ(drop_kao, figures::kDropPasses);
    EXPECT_EQ(drop_bomo, figures::kDropPasses - 1);  // its first drop move is at top 112
    EXPECT_EQ(k.form.state().drop_y, figures::kDropY);
    EXPECT_EQ(k.form.state().pause_count, 100.00000000011343);
    // The strike picture stays through the sequence, and only the kick set one.
    const auto pictures = k.services.of_kind(Call::Kind::picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].source, Slot::keru);
}

TEST(KnockAwayDetail, DropPlacesTheNoseTwentyBelowTheDummy) {
    Knock k(340, 310);
    // Drop moves come in pairs at left 384: the dummy, then the nose 20 below.
    std::vector<Call> drop;
    const auto& calls = k.services.calls;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        const auto& a = calls[i];
        const auto& b = calls[i + 1];
        if (a.kind == Call::Kind::move && a.slot == Slot::bomo && b.kind == Call::Kind::move &&
            b.slot == Slot::kao && b.top == a.top + 20) {
            EXPECT_EQ(a.left, 384.0f);
            EXPECT_EQ(b.left, 384.0f);
            drop.push_back(a);
        }
    }
    ASSERT_EQ(drop.size(), static_cast<std::size_t>(figures::kDropPasses));
    EXPECT_EQ(drop.front().top, 112);
    EXPECT_EQ(drop[1].top, 112.2);
    EXPECT_EQ(drop.back().top, figures::kDropLastTop);
    EXPECT_EQ(k.services.moves_of(Slot::kao).back().top, 112);  // the slide went on
}

TEST(KnockAwayDetail, WalkBackPassCounts) {
    // Struck from within reach of a dummy near the right end, so it drops.
    const std::tuple<double, double, std::size_t, double> table[] = {
        {336, 300, 1341, 31.800000000008414}, {340, 310, 1391, 31.800000000008982}};
    for (const auto& [bomo_x, start, passes, last] : table) {
        Knock k(bomo_x, start);
        const auto hito = k.services.moves_of(Slot::hito);
        ASSERT_EQ(hito.size(), passes) << "from " << start;
        if (passes > 0) {
            EXPECT_EQ(hito.back().left, static_cast<float>(last)) << "from " << start;
        }
        EXPECT_EQ(k.form.state().hito_x, 32);
    }
}

TEST(KnockAwayDetail, LastDropOnTheLastPassLeavesTheSpritesWhereTheyFell) {
    // From 334.1 the dummy stands near 383.9 after 249 passes and near 384.1
    // after 250.
    Knock k(334.1, 300);
    ASSERT_EQ(k.drop_passes(), std::vector<int>{figures::kSlidePasses});
    EXPECT_EQ(k.form.state().bomo_x, 352);
    const auto bomo = k.services.moves_of(Slot::bomo);
    EXPECT_EQ(bomo.back().left, 384.0f);
    EXPECT_EQ(bomo.back().top, figures::kDropLastTop);
    EXPECT_EQ(k.services.moves_of(Slot::kao).back().top, 195.9999999999975);
}

TEST(KnockAwayDetail, PunchInTheMiddleBandAlsoKnocks) {
    CallLog services;
    Form1 form(services);
    form.Form_Load();
    form.state().bomo_x = 300;
    form.state().hito_x = 270;
    form.state().kao_y = 128;
    std::int16_t punch = 90;
    form.Form_KeyDown(punch, 0);
    EXPECT_EQ(form.state().bomo_x, 349.99999999999716);
}

}  // namespace
}  // namespace bomo
