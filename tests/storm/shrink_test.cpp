// The shrinker: delta debugging finds the few items that matter, and a fault
// planted in a storm comes back as a short bomo-replay script that still
// shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <variant>

#include "tests/storm/shrink.h"
#include "tests/storm/storm.h"
#include "tools/replay/replay_commands.h"

namespace bomo::storm {
namespace {

TEST(Shrink, KeepsExactlyTheItemsThatMakeItFail) {
    std::vector<int> items(1000);
    for (int i = 0; i < 1000; ++i) {
        items[static_cast<std::size_t>(i)] = i;
    }
    // Fails when 3, 500 and 998 are all there, in any company.
    auto fails = [](const std::vector<int>& v) {
        auto has = [&](int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
        return has(3) && has(500) && has(998);
    };
    EXPECT_EQ(shrink(items, fails), (std::vector<int>{3, 500, 998}));
}

TEST(Shrink, KeepsEnoughWhenACountMatters) {
    // Fails with at least 7 items: any 7 will do.
    const std::vector<int> items(200, 1);
    const auto kept = shrink(items, [](const std::vector<int>& v) { return v.size() >= 7; });
    EXPECT_EQ(kept.size(), 7u);
}

// The commands of a bomo-replay script, read back by bomo-replay's own parser.
std::vector<Event> read_script(const std::string& script) {
    std::vector<Event> events;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        const auto parsed = tools::parse_command(line);
        EXPECT_TRUE(parsed.error.empty()) << line << ": " << parsed.error;
        if (!parsed.command) {
            continue;
        }
        if (const auto* event = std::get_if<tools::EventCommand>(&*parsed.command)) {
            const GameEvent& game = event->event;
            const Event storm = game.kind == GameEvent::Kind::tick ? Event::tick()
                                : game.kind == GameEvent::Kind::key_down
                                    ? Event::down(game.key_code, game.shift)
                                    : Event::up(game.key_code, game.shift);
            events.insert(events.end(), static_cast<std::size_t>(event->times), storm);
        } else if (const auto* set = std::get_if<tools::SetCommand>(&*parsed.command)) {
            events.push_back(
                {Event::Kind::set, 0, 0, static_cast<std::uint8_t>(set->field), set->value});
        } else if (!std::holds_alternative<tools::StateCommand>(*parsed.command)) {
            ADD_FAILURE() << "unexpected command: " << line;
        }
    }
    return events;
}

TEST(Shrink, APlantedFaultComesBackAsTheWalkThatShowsIt) {
    const ExtraCheck never_past_200 = [](const GameState& s) -> std::optional<std::string> {
        if (s.hito_x > 200) {
            return "hito_x never above 200";
        }
        return std::nullopt;
    };
    const StormResult result = run_storm(1, 200'000, never_past_200);
    ASSERT_TRUE(result.failure.has_value());
    ASSERT_EQ(result.failure->invariant, "hito_x never above 200");

    const auto shortest = shortest_failing(result.events, *result.failure, never_past_200);
    const std::string report = failure_report(1, *result.failure, shortest);
    std::cout << report;

    // The player only gets right of 32 by walking, 5 pixels a tick, so the
    // shortest way past 200 is one key-down of the right arrow and 34 ticks
    // (32 + 34 x 5 = 202): nothing else can be dropped, and nothing less fails.
    ASSERT_EQ(shortest.size(), 35u) << report;
    EXPECT_EQ(shortest.front().kind, Event::Kind::down);
    EXPECT_EQ(shortest.front().code, 39);
    EXPECT_TRUE(std::all_of(shortest.begin() + 1, shortest.end(),
                            [](const Event& e) { return e.kind == Event::Kind::tick; }));
    const auto again = run_events(shortest, never_past_200);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->invariant, "hito_x never above 200");
    EXPECT_EQ(again->index, 34u);

    // The script in the report is the same list, as bomo-replay reads it.
    const auto begin = report.find("---8<---\n");
    const auto end = report.rfind("---8<---\n");
    ASSERT_NE(begin, end);
    const std::string script = report.substr(begin + 9, end - begin - 9);
    EXPECT_EQ(script, replay_script(shortest) + "state\n");
    EXPECT_EQ(read_script(script), shortest);
    EXPECT_EQ(replay_script(shortest).substr(0, 5), "down ");
    EXPECT_NE(script.find("tick 34\n"), std::string::npos);
}

TEST(Shrink, ScriptsWriteEveryKindOfEvent) {
    const std::vector<Event> events{
        Event::tick(), Event::tick(),     Event::down(88, 5),        Event::up(37),
        Event::tick(), Event::down(-300), Event::set("hito_x", 31.8)};
    EXPECT_EQ(replay_script(events),
              "tick 2\ndown 88 5\nup 37\ntick\ndown -300\nset hito_x 31.8\n");
    EXPECT_EQ(read_script(replay_script(events)), events);
}

}  // namespace
}  // namespace bomo::storm
