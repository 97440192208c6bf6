// A game played at a practice pace: only the clock runs slower. The same
// keys at the same ticks give the same record, byte for byte, as at full
// pace, knock-aways and the defeat included; the ticks and the long
// sequences' moves take 4/3 or 2 times as long.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "flow/game_pace.h"
#include "record/record_writer.h"
#include "scene/palette_picture.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/storm/scripted_player.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using Kind = GameEvent::Kind;
using test_support::WoundPlatform;

// A desktop with a hand-wound clock and a player who plays on purpose: before
// each tick it looks at the game and presses what it would (two points, then
// it walks home and is shoved off). Its keys come just before the tick, at
// whatever time the pace gives that tick.
class PlayerDesktop final : public Platform {
  public:
    // The game whose rules the player looks at.
    void look_at(const Form1& form) { form_ = &form; }

    TimePoint now() override { return clock_.now(); }
    std::optional<GameEvent> next_event(TimePoint deadline) override {
        if (keys_.empty() && !asked_) {
            asked_ = true;
            std::vector<storm::Event> chosen;
            player_.before_tick(form_->state(), chosen);
            for (const auto& event : chosen) {
                keys_.push_back(event.kind == storm::Event::Kind::down
                                    ? GameEvent::down(event.code, event.shift)
                                    : GameEvent::up(event.code, event.shift));
            }
        }
        if (!keys_.empty()) {
            const GameEvent key = keys_.front();
            keys_.pop_front();
            return key;
        }
        const auto event = clock_.next_event(deadline);
        asked_ = event.has_value();
        return event;
    }
    void sleep_until(TimePoint when) override { clock_.sleep_until(when); }
    void present(const Framebuffer& frame, Rect changed) override {
        clock_.present(frame, changed);
        if (first_frame) {
            std::exchange(first_frame, nullptr)();
        }
    }
    void show_message(const std::string& text, const std::string& title) override {
        clock_.show_message(text, title);
    }
    double ms() const { return clock_.ms(); }

    // Called on the first frame (a page's first game waits there for its
    // player, who may choose the pace meanwhile).
    std::function<void()> first_frame;

  private:
    const Form1* form_ = nullptr;
    storm::ScriptedPlayer player_{2, storm::ScriptedPlayer::Then::lose};
    WoundPlatform clock_;
    std::deque<GameEvent> keys_;
    bool asked_ = false;
};

struct Played {
    std::string record;
    double score = 0;
    double ms = 0;
    bool ended = false;
};

// Played at `pace`, set before the game runs or, `on_first_frame`, as its
// first frame shows.
Played play(GamePace pace, bool on_first_frame = false) {
    BuiltinFont font;
    StringRecordOut memory;
    PlayerDesktop desktop;
    Game game(desktop, font, load_pictures(decode_gif), &memory);
    desktop.look_at(game.form());
    if (on_first_frame) {
        desktop.first_frame = [&game, pace] { game.set_pace(pace); };
    } else {
        game.set_pace(pace);
    }
    EXPECT_EQ(game.run(), 0);
    return {memory.text(), game.score(), desktop.ms(), game.ended()};
}

TEST(PracticePace, AGameAtAnyPaceIsTheSameRecordTakingLonger) {
    const Played full = play({1, 1});
    // The player scored, and was shoved off: the long sequences ran.
    ASSERT_TRUE(full.ended);
    ASSERT_GT(full.score, 0);
    for (const GamePace pace : {GamePace{3, 4}, GamePace{1, 2}}) {
        const Played slower = play(pace);
        EXPECT_EQ(slower.record, full.record) << pace.numerator << "/" << pace.denominator;
        EXPECT_EQ(slower.score, full.score);
        const double stretch = static_cast<double>(pace.denominator) / pace.numerator;
        EXPECT_NEAR(slower.ms, full.ms * stretch, 1.0) << pace.numerator << "/" << pace.denominator;
    }
}

TEST(PracticePace, APaceSetAsTheFirstFrameShowsIsTheWholeGamesPace) {
    const Played full = play({1, 1});
    const Played slower = play({1, 2}, true);
    EXPECT_EQ(slower.record, full.record);
    EXPECT_NEAR(slower.ms, full.ms * 2, 1.0);
}

TEST(PracticePace, OnlyTheThreePacesAreTaken) {
    EXPECT_EQ(game_pace("1"), (GamePace{1, 1}));
    EXPECT_EQ(game_pace("3/4"), (GamePace{3, 4}));
    EXPECT_EQ(game_pace("1/2"), (GamePace{1, 2}));
    for (const char* text : {"", "0", "2", "1/4", "3/4 ", "0.5", "1/0", "half", "2/4"}) {
        EXPECT_EQ(game_pace(text), std::nullopt) << text;
    }
    EXPECT_FALSE(GamePace{}.practice());
    EXPECT_TRUE((GamePace{1, 2}).practice());
}

}  // namespace
}  // namespace bomo
