/*
 * Drives the rules, Form1 through Form1Handlers, wrapped in RecordingHandlers, while
 * RecordingServices logs screen calls to a CallLog. Both write to one StringRecordOut, so each
 * event line is followed by the call lines it caused. The tests check the exact lines of a short
 * game, that a long game ends with its message and end, and that the event lines alone replay to
 * the same record.
 */
#include "record/record_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "game/form1.h"
#include "tests/unit/call_log.h"

namespace bomo {
namespace {

// Plays a game from a list of events, writing its record.
std::string recorded_game(const std::vector<std::string>& events) {
    test::CallLog screen;
    StringRecordOut out;
    RecordingServices services(screen, out);
    Form1 form(services);
    Form1Handlers rules(form);
    RecordingHandlers handlers(rules, out);
    // The rules end the game by throwing ProgramEnded, which is caught so that whatever was
    // recorded up to then is returned.
    try {
        handlers.load();
        for (const auto& e : events) {
            std::istringstream in(e);
            std::string verb;
            int code = 0;
            int shift = 0;
            in >> verb >> code >> shift;
            const auto key_code = static_cast<std::int16_t>(code);
            const auto key_shift = static_cast<std::int16_t>(shift);
            if (verb == "tick") {
                handlers.handle(GameEvent::tick());
            } else if (verb == "down") {
                handlers.handle(GameEvent::down(key_code, key_shift));
            } else {
                handlers.handle(GameEvent::up(key_code, key_shift));
            }
        }
    } catch (const ProgramEnded&) {
    }
    return out.text();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(RecordWriter, WritesEventsAndCallsInReplayForm) {
    const auto recorded = lines(recorded_game({"tick", "down 39 1", "tick", "up 39 0"}));
    // After down 39 the second tick moves hito from x 32 to 37. bomo and kao step from 351 to 350,
    // and the dummy's picture goes from bomoho(0) to bomoho(1).
    const std::vector<std::string> expected = {
        "tick",
        "text 0 0 SCORE 0",
        "picture hito aruku(0)",
        "move hito 32 112",
        "picture bomo bomoho(0)",
        "move bomo 351 112",
        "move kao 351 121",
        "down 39 1",
        "tick",
        "text 0 0 SCORE 0",
        "picture hito aruku(0)",
        "move hito 37 112",
        "picture bomo bomoho(1)",
        "move bomo 350 112",
        "move kao 350 122",
        "up 39 0",
    };
    EXPECT_EQ(recorded, expected);
}

TEST(RecordWriter, EndsWithTheMessageAndTheEnd) {
    const auto recorded = lines(recorded_game(std::vector<std::string>(400, "tick")));
    ASSERT_GE(recorded.size(), 3u);
    // The value is written with every digit the double carries.
    EXPECT_EQ(recorded[recorded.size() - 3], "move hito 0 175.9999999999975");
    EXPECT_EQ(recorded[recorded.size() - 2], "message GAME OVER|SCORE 0");
    EXPECT_EQ(recorded.back(), "end");
    // Nothing of the ticks after the end.
    int ticks = 0;
    for (const auto& l : recorded)
        ticks += l == "tick" ? 1 : 0;
    // Only 296 of the 400 ticks are written; the ticks sent after the end add nothing.
    EXPECT_EQ(ticks, 296);
}

// The event lines of a record, played again, give the same call lines.
TEST(RecordWriter, EventLinesReplayToTheSameCalls) {
    // A fixed seed makes the 3000 events the same on every run; four of the eleven choices are
    // ticks.
    std::mt19937 rng(7);
    const char* choices[] = {"tick",      "tick",      "tick",      "tick",
                             "down 39 0", "up 39 0",   "down 37 0", "down 88 0",
                             "up 88 0",   "down 90 0", "up 90 0"};
    std::vector<std::string> events;
    for (int i = 0; i < 3000; ++i)
        events.push_back(choices[rng() % std::size(choices)]);
    const auto first = lines(recorded_game(events));

    std::vector<std::string> replayed_events;
    for (const auto& l : first) {
        // Keeps only event lines, those starting with tick, "down " or "up ", and drops every call
        // line.
        if (l.rfind("tick", 0) == 0 || l.rfind("down ", 0) == 0 || l.rfind("up ", 0) == 0) {
            replayed_events.push_back(l);
        }
    }
    EXPECT_EQ(lines(recorded_game(replayed_events)), first);
    // The first record has more lines than events, so it held calls to compare.
    EXPECT_GT(first.size(), replayed_events.size());
}

}  // namespace
}  // namespace bomo
