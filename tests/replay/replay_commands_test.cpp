/*
 * Tests parse_command, which turns one line of a replay script into an optional command or an
 * error text, and record_number, which writes a double as text. In these tests a line gives a
 * command, or nothing with no error for a blank or comment line, or nothing with a non-empty
 * error.
 */
#include "tools/replay/replay_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "record/record_lines.h"

namespace bomo::tools {
namespace {

using bomo::record_number;

TEST(ReplayCommands, BlankAndCommentLinesAreSkipped) {
    // A lone "\r" counts as blank, so scripts saved with CRLF line ends parse; "up 39 1\r" below
    // shows the same for a command.
    for (const char* line : {"", "   ", "\t", "# a comment", "  # indented", "\r"}) {
        const auto parsed = parse_command(line);
        EXPECT_FALSE(parsed.command.has_value()) << "'" << line << "'";
        EXPECT_TRUE(parsed.error.empty()) << "'" << line << "'";
    }
}

TEST(ReplayCommands, WellFormedLines) {
    auto tick = parse_command("tick");
    ASSERT_TRUE(tick.command);
    EXPECT_EQ(std::get<EventCommand>(*tick.command).event, GameEvent::tick());
    EXPECT_EQ(std::get<EventCommand>(*tick.command).times, 1);
    // Without a count a command runs once; "tick 296" gives one command with times 296, not 296
    // commands.
    const auto ticks = std::get<EventCommand>(*parse_command("tick 296").command);
    EXPECT_EQ(ticks.event, GameEvent::tick());
    EXPECT_EQ(ticks.times, 296);

    const auto down = std::get<EventCommand>(*parse_command("down 88").command);
    EXPECT_EQ(down.event, GameEvent::down(88, 0));
    EXPECT_EQ(down.times, 1);
    const auto up = std::get<EventCommand>(*parse_command("up 39 1\r").command);
    EXPECT_EQ(up.event, GameEvent::up(39, 1));

    const auto set = std::get<SetCommand>(*parse_command("set kao_y 139.5").command);
    // field is an index chosen from the name, not the name itself, and the value parses as a
    // double, including exponent form such as -1e-3.
    EXPECT_EQ(set.field, 3u);
    EXPECT_EQ(set.value, 139.5);
    EXPECT_EQ(std::get<SetCommand>(*parse_command("set pause_count -1e-3").command).field, 10u);

    EXPECT_TRUE(std::holds_alternative<StateCommand>(*parse_command("state").command));
    EXPECT_EQ(std::get<ShotCommand>(*parse_command("shot out.png").command).path, "out.png");
}

TEST(ReplayCommands, MalformedLinesSayWhy) {
    // Each line fails for its own reason: a negative or non-numeric count, missing or extra words,
    // a key code out of range or fractional, an unknown field, a value that is not finite, or an
    // unknown command word. "TICK" shows that command words are case-sensitive.
    const char* bad[] = {"tick -1",       "tick x",        "tick 1 2",   "down",
                         "down 99999",    "down 3.5",      "up 39 x",    "up 1 2 3",
                         "set",           "set score",     "set nope 1", "set score x",
                         "set score nan", "set score inf", "state now",  "shot",
                         "shot a b",      "jump",          "TICK"};
    for (const char* line : bad) {
        const auto parsed = parse_command(line);
        EXPECT_FALSE(parsed.command.has_value()) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
}

TEST(RecordNumbers, ShortestTextThatReadsBack) {
    EXPECT_EQ(record_number(32), "32");
    EXPECT_EQ(record_number(175.9999999999975), "175.9999999999975");
    // 31.8f widened to double is not 31.8, so the text "31.8" would read back as a different
    // double; the output keeps the 17 significant digits needed to give back the exact value. "32"
    // above shows that whole numbers get no fraction.
    EXPECT_EQ(record_number(static_cast<double>(31.8f)), "31.799999237060547");
    EXPECT_EQ(record_number(-0.5), "-0.5");
}

}  // namespace
}  // namespace bomo::tools
