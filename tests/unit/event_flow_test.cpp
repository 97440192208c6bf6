#include "flow/event_flow.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/game.h"
#include "scene/pictures.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using namespace std::chrono_literals;
using test_support::at_ms;
using test_support::Ms;
using test_support::WoundPlatform;

// Handlers that note what ran and when; a handler can be made to take time.
class NotingHandlers final : public WindowHandlers {
  public:
    explicit NotingHandlers(WoundPlatform& p) : platform(p) {}
    void load() override { note("load"); }
    void handle(const GameEvent& event) override {
        const std::int16_t code = event.key_code;
        switch (event.kind) {
            case GameEvent::Kind::tick:
                note("tick");
                return;
            case GameEvent::Kind::key_up:
                note("up " + std::to_string(code));
                return;
            case GameEvent::Kind::close:
                return;
            case GameEvent::Kind::go_to:
            case GameEvent::Kind::strip_press:
                note("go_to");
                return;
            case GameEvent::Kind::key_down:
                break;
        }
        note("down " + std::to_string(code) + " " + std::to_string(event.shift));
        if (code == long_key) {
            platform.advance(long_time);
        }
        if (code == ending_key) {
            throw ProgramEnded{};
        }
    }

    struct Entry {
        std::string what;
        double at_ms;
    };
    void note(std::string what) { log.push_back({std::move(what), platform.ms()}); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : log)
            out.push_back(e.what);
        return out;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : log)
            n += e.what == what ? 1 : 0;
        return n;
    }

    WoundPlatform& platform;
    std::vector<Entry> log;
    std::int16_t long_key = -1;
    Duration long_time{};
    std::int16_t ending_key = -1;
};

class Flow : public testing::Test {
  protected:
    Flow() : handlers(platform) {}

    int run() {
        EventFlow flow(handlers, platform);
        return flow.run();
    }
    void at(double ms, GameEvent::Kind kind, std::int16_t code = 0, std::int16_t shift = 0) {
        platform.script.push_back({at_ms(ms), {kind, code, shift}});
    }
    static constexpr auto kDown = GameEvent::Kind::key_down;
    static constexpr auto kUp = GameEvent::Kind::key_up;
    static constexpr auto kClose = GameEvent::Kind::close;

    WoundPlatform platform;
    NotingHandlers handlers;
};

TEST_F(Flow, LoadComesFirstThenTicksEverySixtyFourthOfASecond) {
    at(100, kClose);
    EXPECT_EQ(run(), 0);
    const auto names = handlers.names();
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0], "load");
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(names[i], "tick");
        EXPECT_NEAR(handlers.log[i].at_ms, 15.625 * static_cast<double>(i), 1e-6);
    }
}

TEST_F(Flow, LongHandlerIsFollowedByOneTickThenTheGridAgain) {
    handlers.long_key = 88;
    handlers.long_time = 500ms;
    at(20, kDown, 88);
    at(600, kClose);
    run();
    const auto& log = handlers.log;
    std::vector<double> ticks_after;
    for (const auto& e : log) {
        if (e.what == "tick" && e.at_ms > 20)
            ticks_after.push_back(e.at_ms);
    }
    ASSERT_GE(ticks_after.size(), 3u);
    // One tick once the handler is over, at 520 ms, not the 32 that fell due.
    EXPECT_NEAR(ticks_after[0], 520, 1e-6);
    EXPECT_NEAR(ticks_after[1], 520 + 15.625, 1e-6);
    EXPECT_NEAR(ticks_after[2], 520 + 31.25, 1e-6);
    // Between 20 and 600 ms: the one late tick and then the grid from 520.
    EXPECT_EQ(ticks_after.size(), 1u + static_cast<std::size_t>((600 - 520) / 15.625));
}

TEST_F(Flow, KeysDuringALongHandlerArriveAfterItInOrder) {
    handlers.long_key = 88;
    handlers.long_time = 500ms;
    at(20, kDown, 88);
    at(100, kDown, 39, 1);
    at(200, kUp, 39);
    at(300, kDown, 90);
    at(600, kClose);
    run();
    std::vector<std::string> keys;
    for (const auto& e : handlers.log) {
        if (e.what != "tick" && e.what != "load") {
            keys.push_back(e.what);
            if (e.what != "down 88 0") {
                EXPECT_GE(e.at_ms, 520) << e.what;
            }
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"down 88 0", "down 39 1", "up 39", "down 90 0"}));
}

TEST_F(Flow, CloseDuringAHandlerTakesEffectAfterIt) {
    handlers.long_key = 88;
    handlers.long_time = 500ms;
    at(20, kDown, 88);
    at(100, kClose);
    at(200, kDown, 39);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(handlers.log.back().what, "down 88 0");
    EXPECT_EQ(handlers.count("down 39 0"), 0);
}

// A go_to is the viewer's: in play it reaches no handler, and the keys and
// ticks around it go on as before.
TEST_F(Flow, AGoToNeverReachesTheRules) {
    at(20, kDown, 39);
    platform.script.push_back({at_ms(30), GameEvent::go_to(500)});
    platform.script.push_back({at_ms(35), GameEvent::strip_press(200)});
    at(40, kUp, 39);
    at(100, kClose);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(handlers.count("go_to"), 0);
    EXPECT_EQ(handlers.count("down 39 0"), 1);
    EXPECT_EQ(handlers.count("up 39"), 1);
    EXPECT_EQ(handlers.count("tick"), 6);
}

TEST_F(Flow, ProgramEndedEndsTheFlowWithStatusZero) {
    handlers.ending_key = 27;
    at(50, kDown, 27);
    at(60, kDown, 39);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(handlers.log.back().what, "down 27 0");
    EXPECT_EQ(handlers.count("down 39 0"), 0);
}

// The pace of moves inside a handler: a millisecond a move, presented a
// display frame at a time; a handful of moves is never slowed.
TEST(Pacing, LongHandlersTakeAMillisecondAMoveShortOnesNone) {
    WoundPlatform platform;
    BuiltinFont font;
    Game game(platform, font, placeholder_pictures());
    MovePacer& pacer = game.pacer();
    SceneServices& services = game.services();

    const auto t0 = platform.now();
    pacer.begin_handler();
    for (int i = 0; i < 3; ++i)
        services.move_sprite(Slot::hito, static_cast<float>(40 + i), 112);
    pacer.end_handler();
    EXPECT_EQ(platform.now(), t0);
    EXPECT_EQ(platform.presents, 1);

    platform.presents = 0;
    pacer.begin_handler();
    for (int i = 0; i < 500; ++i) {
        services.move_sprite(Slot::bomo, static_cast<float>(100 + i % 200), 112);
    }
    pacer.end_handler();
    const double took = Ms(platform.now() - t0).count();
    EXPECT_DOUBLE_EQ(took, 500);
    EXPECT_NEAR(platform.presents, 500 / MovePacer::kMovesPerFrame, 1);
    EXPECT_GT(platform.sleeps, 25);
}

// The game's own handlers through the flow: the layout as loaded is shown
// before the first tick, and each tick's step of the dummy when the tick
// returns, at the tick's own time.
TEST(Pacing, TheFirstFrameComesBeforeTheFirstTickAndEachTickIsShownAsItEnds) {
    WoundPlatform platform;
    platform.script.push_back({at_ms(100), {GameEvent::Kind::close, 0, 0}});
    BuiltinFont font;
    Game game(platform, font, placeholder_pictures());
    EXPECT_EQ(game.run(), 0);
    // The first frame at once, then one for each of the six ticks before
    // the close at 100 ms.
    ASSERT_EQ(platform.presented_at_ms.size(), 7u);
    for (std::size_t i = 0; i < platform.presented_at_ms.size(); ++i) {
        EXPECT_NEAR(platform.presented_at_ms[i], 15.625 * static_cast<double>(i), 1e-6) << i;
    }
}

}  // namespace
}  // namespace bomo

namespace bomo {
namespace {

// Counts what it renders.
class CountingFont final : public TextRenderer {
  public:
    TextMask render(const std::string& text) override {
        ++renders;
        return inner.render(text);
    }
    BuiltinFont inner;
    int renders = 0;
};

TEST(ScoreLine, TheSameLineAtTheSamePlaceIsRenderedAndDrawnOnce) {
    WoundPlatform platform;
    CountingFont font;
    Game game(platform, font, placeholder_pictures());
    Scene& scene = game.scene();
    SceneServices& services = game.services();
    scene.take_dirty();

    services.set_text_position(0, 0);
    services.draw_text_line("SCORE 0");
    EXPECT_FALSE(scene.take_dirty().empty());
    for (int i = 0; i < 5; ++i) {
        services.set_text_position(0, 0);
        services.draw_text_line("SCORE 0");
    }
    EXPECT_TRUE(scene.take_dirty().empty());
    EXPECT_EQ(font.renders, 1);

    services.set_text_position(0, 0);
    services.draw_text_line("SCORE 1");
    EXPECT_FALSE(scene.take_dirty().empty());
    EXPECT_EQ(font.renders, 2);

    // Elsewhere, the same line is drawn again.
    services.set_text_position(0, 20);
    services.draw_text_line("SCORE 1");
    EXPECT_FALSE(scene.take_dirty().empty());
    EXPECT_EQ(font.renders, 2);
}

}  // namespace
}  // namespace bomo
