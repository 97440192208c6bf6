#include "record/watch_flow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/run_game.h"
#include "app/watch_game.h"
#include "record/record_check.h"
#include "scene/palette_picture.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using namespace std::chrono_literals;
using Kind = GameEvent::Kind;
using test_support::at_ms;
using test_support::WoundPlatform;

// A game played on a desktop with a hand-wound clock, kept in memory: walking, strikes, and
// the defeat at its end.
std::string played_record() {
    BuiltinFont font;
    StringRecordOut memory;
    WoundPlatform desktop({
        {at_ms(100), {Kind::key_down, 39, 0}},
        {at_ms(900), {Kind::key_up, 39, 0}},
        {at_ms(1000), {Kind::key_down, 90, 0}},
        {at_ms(1100), {Kind::key_up, 90, 0}},
        {at_ms(1400), {Kind::key_down, 88, 1}},
        {at_ms(1500), {Kind::key_up, 88, 1}},
        {at_ms(1600), {Kind::key_down, 37, 0}},
        {at_ms(2600), {Kind::key_up, 37, 0}},
    });
    EXPECT_EQ(run_game(desktop, font, decode_gif, &memory), 0);
    return memory.text();
}

Record record_of(const std::string& text) {
    auto read = read_record(text);
    EXPECT_TRUE(std::holds_alternative<Record>(read)) << std::get<RecordError>(read).text();
    return std::get<Record>(std::move(read));
}

// Notes the record the watched game writes of itself, and the time at which
// each tick is played (with the key events after it: a step).
class TimedRecord final : public RecordOut {
  public:
    explicit TimedRecord(WoundPlatform& desktop) : desktop_(desktop) {}
    void write(std::string_view text) override { this->text.append(text); }
    // The options that note the ticks' times.
    WatchOptions noting() {
        WatchOptions options;
        options.stepping = [this](std::size_t) { tick_ms.push_back(desktop_.ms()); };
        return options;
    }
    std::vector<double> tick_ms;
    std::string text;

  private:
    WoundPlatform& desktop_;
};

std::string replace_first(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::size_t line_number_of(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    std::size_t number = 0;
    for (std::string l; std::getline(in, l);) {
        ++number;
        if (l == line) {
            return number;
        }
    }
    return 0;
}

// Watched with no key of the viewer's, the record plays to its end: the
// watched game's own record is the record byte for byte, the game's box
// is shown as in play, and the ticks follow the grid of 15.625 ms.
TEST(WatchFlow, PlaysTheRecordToTheSameTraceOnTheTickGrid) {
    const std::string played = played_record();
    const Record record = record_of(played);
    ASSERT_TRUE(record.ends_the_game());

    BuiltinFont font;
    WoundPlatform desktop;
    TimedRecord recorded(desktop);
    const WatchResult result =
        watch_game(desktop, font, decode_gif, record, &recorded, recorded.noting());
    EXPECT_EQ(result.ending, WatchResult::Ending::game_ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(recorded.text, played);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_TRUE(desktop.boxes[0].starts_with("GAME OVER|SCORE ")) << desktop.boxes[0];
    ASSERT_GT(recorded.tick_ms.size(), 100u);
    EXPECT_DOUBLE_EQ(recorded.tick_ms[0], 15.625);
    for (std::size_t i = 1; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(recorded.tick_ms[i] - recorded.tick_ms[i - 1], 15.625) << i;
    }
}

// The record's first line and its events alone, as a link holds them.
std::string events_of(const std::string& record) {
    std::istringstream in(record);
    std::string events;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('#') || line == "tick" || line.starts_with("down ") ||
            line.starts_with("up ")) {
            events += line + '\n';
        }
    }
    return events;
}

// A record of events alone plays the same game: the rules make the calls,
// and the watched game's record is the whole record, calls and all. Cut short, it
// ends as a record does.
TEST(WatchFlow, ARecordOfEventsAlonePlaysTheSameGame) {
    const std::string played = played_record();
    const std::string events = events_of(played);
    ASSERT_LT(events.size(), played.size() / 4);

    BuiltinFont font;
    WoundPlatform desktop;
    StringRecordOut recorded;
    const WatchResult whole = watch_game(desktop, font, decode_gif, record_of(events), &recorded);
    EXPECT_EQ(whole.ending, WatchResult::Ending::game_ended) << whole.line;
    EXPECT_EQ(recorded.text(), played);

    WoundPlatform cut_desktop;
    const std::string half = events.substr(0, events.rfind('\n', events.size() / 2) + 1);
    const WatchResult cut = watch_game(cut_desktop, font, decode_gif, record_of(half), nullptr);
    EXPECT_EQ(cut.ending, WatchResult::Ending::record_ends) << cut.line;
    EXPECT_EQ(cut_desktop.boxes, std::vector<std::string>{std::string(WatchFlow::kRecordEndsTitle) +
                                                          "|" + WatchFlow::kRecordEndsText});
}

// The digits set the speed, Space pauses and resumes (a held Space pauses
// once), and no key of the viewer's reaches the rules.
TEST(WatchFlow, SpeedKeysAndPauseSetThePaceOfTheTicks) {
    const std::string played = played_record();
    const Record record = record_of(played);
    BuiltinFont font;
    WoundPlatform desktop({
        {at_ms(200), {Kind::key_down, 52, 0}},  // 4: 8x
        {at_ms(210), {Kind::key_up, 52, 0}},
        {at_ms(300), {Kind::key_down, 32, 0}},  // Space: pause
        {at_ms(800), {Kind::key_down, 32, 0}},  // held: a repeat
        {at_ms(1000), {Kind::key_up, 32, 0}},
        {at_ms(5000), {Kind::key_down, 32, 0}},  // Space: resume
        {at_ms(5010), {Kind::key_up, 32, 0}},
        {at_ms(5100), {Kind::key_down, 50, 0}},  // 2: 2x
        {at_ms(5110), {Kind::key_down, 90, 0}},  // not for the rules
    });
    TimedRecord recorded(desktop);
    const WatchResult result =
        watch_game(desktop, font, decode_gif, record, &recorded, recorded.noting());
    EXPECT_EQ(result.ending, WatchResult::Ending::game_ended);
    EXPECT_EQ(recorded.text, played);

    std::vector<double> gaps_before_200, gaps_at_8x, gaps_at_2x;
    bool paused_tick = false;
    for (std::size_t i = 1; i < recorded.tick_ms.size(); ++i) {
        const double t = recorded.tick_ms[i];
        const double gap = t - recorded.tick_ms[i - 1];
        if (t < 200) {
            gaps_before_200.push_back(gap);
        } else if (t > 202 && t < 300) {
            gaps_at_8x.push_back(gap);
        } else if (t > 300 && t < 5000) {
            paused_tick = true;
        } else if (t > 5120 && gaps_at_2x.size() < 20) {
            gaps_at_2x.push_back(gap);
        }
    }
    EXPECT_FALSE(paused_tick) << "a tick while paused";
    ASSERT_GT(gaps_at_8x.size(), 10u);
    ASSERT_FALSE(gaps_at_2x.empty());
    for (double gap : gaps_before_200) {
        EXPECT_DOUBLE_EQ(gap, 15.625);
    }
    for (double gap : gaps_at_8x) {
        EXPECT_DOUBLE_EQ(gap, 15.625 / 8);
    }
    for (double gap : gaps_at_2x) {
        EXPECT_DOUBLE_EQ(gap, 15.625 / 2);
    }
    // On resuming, the next tick comes a period later, not at once.
    const auto resumed = std::find_if(recorded.tick_ms.begin(), recorded.tick_ms.end(),
                                      [](double t) { return t > 5000; });
    ASSERT_NE(resumed, recorded.tick_ms.end());
    EXPECT_DOUBLE_EQ(*resumed, 5000 + 15.625 / 8);
}

TEST(WatchFlow, EscapeAndTheCloseBoxStop) {
    const Record record = record_of(played_record());
    for (const GameEvent stop : {GameEvent{Kind::key_down, 27, 0}, GameEvent{Kind::close, 0, 0}}) {
        BuiltinFont font;
        WoundPlatform desktop({{at_ms(500), stop}});
        TimedRecord recorded(desktop);
        const WatchResult result =
            watch_game(desktop, font, decode_gif, record, &recorded, recorded.noting());
        EXPECT_EQ(result.ending, WatchResult::Ending::stopped);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(desktop.boxes.empty());
        EXPECT_EQ(recorded.tick_ms.size(), 31u);  // 500 / 15.625 - 1 = 31 ticks
    }
}

// One number edited: watching stops at that line with status 1, naming the
// line number and both lines, before the edited call reaches the screen.
TEST(WatchFlow, AnEditedRecordStopsAtTheEditedLine) {
    const std::string played = played_record();
    const std::string genuine = "move bomo 340 112";
    const std::size_t number = line_number_of(played, genuine);
    ASSERT_NE(number, 0u);
    const std::string edited = replace_first(played, genuine + "\n", "move bomo 341 112\n");
    BuiltinFont font;
    WoundPlatform desktop;
    TimedRecord recorded(desktop);
    const WatchResult result =
        watch_game(desktop, font, decode_gif, record_of(edited), &recorded, recorded.noting());
    EXPECT_EQ(result.ending, WatchResult::Ending::mismatch);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.line, "the record differs from the game at line " + std::to_string(number) +
                               ": the record has \"move bomo 341 112\", the game \"" + genuine +
                               "\"");
    EXPECT_TRUE(desktop.boxes.empty());
    // The watched game's record holds the record up to the line before.
    EXPECT_TRUE(played.starts_with(recorded.text.substr(0, recorded.text.rfind("move bomo"))));
}

struct Ending {
    const char* what;
    // Edits the played record.
    std::function<std::string(const std::string&)> edit;
    WatchResult::Ending ending;
    int status;
};

void PrintTo(const Ending& c, std::ostream* out) {
    *out << c.what;
}

class WatchEndings : public testing::TestWithParam<Ending> {};

TEST_P(WatchEndings, EndAsTheRecordSays) {
    const Ending& c = GetParam();
    BuiltinFont font;
    WoundPlatform desktop;
    StringRecordOut recorded;
    const WatchResult result =
        watch_game(desktop, font, decode_gif, record_of(c.edit(played_record())), &recorded);
    EXPECT_EQ(result.ending, c.ending) << result.line;
    EXPECT_EQ(result.status, c.status) << result.line;
    if (c.ending == WatchResult::Ending::record_ends) {
        EXPECT_EQ(desktop.boxes, std::vector<std::string>{std::string(WatchFlow::kRecordEndsTitle) +
                                                          "|" + WatchFlow::kRecordEndsText});
    }
}

// The record up to the end of line `n` (counted from 1).
std::string first_lines(const std::string& text, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        at = text.find('\n', at) + 1;
    }
    return text.substr(0, at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchEndings,
    testing::Values(
        Ending{"closed in the middle of the game, after a tick's calls",
               [](const std::string& t) {
                   return first_lines(t, line_number_of(t, "move bomo 340 112") + 1);
               },
               WatchResult::Ending::record_ends, 0},
        Ending{"cut inside a tick's calls",
               [](const std::string& t) {
                   return first_lines(t, line_number_of(t, "move bomo 340 112"));
               },
               WatchResult::Ending::record_ends, 0},
        Ending{"a call added at the end", [](const std::string& t) { return t + "move kao 1 1\n"; },
               WatchResult::Ending::mismatch, 1},
        Ending{"a call taken out",
               [](const std::string& t) { return replace_first(t, "move kao 351 121\n", ""); },
               WatchResult::Ending::mismatch, 1},
        Ending{"a key added",
               [](const std::string& t) { return replace_first(t, "tick\n", "tick\ndown 39 0\n"); },
               WatchResult::Ending::mismatch, 1}));

// The long sequences' moves take 1 ms each at 1x and an eighth of that at
// 8x: 500 moves show for 500 ms, or 62.5 ms, the last ones too, in frames
// about 16 ms apart at every speed (31 waits for a frame and one for the
// last moves at 1x, 3 and one at 8x); a sleep shorter than that would fall
// below what a browser's timer can do.
TEST(WatchPace, MovesTakeTheirTimeDividedByTheSpeed) {
    for (const int speed : {1, 2, 4, 8}) {
        WoundPlatform desktop;
        Scene scene(placeholder_pictures());
        Framebuffer frame;
        MovePacer pacer(desktop, scene, frame);
        pacer.set_speed(speed);
        const double start = desktop.ms();
        pacer.begin_handler();
        for (int i = 0; i < 500; ++i) {
            pacer.after_move();
        }
        pacer.end_handler();
        EXPECT_DOUBLE_EQ(desktop.ms() - start, 500.0 / speed) << speed << "x";
        EXPECT_EQ(desktop.sleeps, 32 / speed) << speed << "x";
    }
}

// The viewer's keys in the window: paused, Home goes to the start, → a tick
// on, End to the end, ← a tick back from it, and Page Up (no drop before)
// stays; each point shown as it is reached, the record's length and score
// told before the first frame, no box, and Escape stops.
TEST(WatchFlow, TheViewersKeysGoToTheirPoints) {
    const Record record = record_of(played_record());
    BuiltinFont font;
    WoundPlatform desktop({
        {at_ms(100), {Kind::key_down, 32, 0}},
        {at_ms(200), {Kind::key_down, 36, 0}},
        {at_ms(300), {Kind::key_down, 39, 0}},
        {at_ms(400), {Kind::key_down, 35, 0}},
        {at_ms(500), {Kind::key_down, 37, 0}},
        {at_ms(600), {Kind::key_down, 33, 0}},
        {at_ms(700), {Kind::key_down, 27, 0}},
    });
    WatchOptions options;
    std::size_t length = 0;
    int presents_before_opened = -1;
    options.opened = [&](const WatchTimeline& timeline) {
        length = timeline.length;
        presents_before_opened = desktop.presents;
    };
    std::vector<std::size_t> points;
    std::vector<bool> paused;
    options.shown = [&](const WatchedGame& watched, const WatchControls& controls) {
        points.push_back(watched.point());
        paused.push_back(controls.paused());
    };
    const WatchResult result = watch_game(desktop, font, decode_gif, record, nullptr, options);
    EXPECT_EQ(result.ending, WatchResult::Ending::stopped);
    EXPECT_EQ(presents_before_opened, 0);
    std::size_t ticks = 0;
    for (const RecordLine& line : record.lines) {
        ticks += line.text == "tick" ? 1 : 0;
    }
    EXPECT_EQ(length, ticks) << "a point for every tick";
    EXPECT_TRUE(desktop.boxes.empty());
    // The first frame, 6 ticks by 100 ms (the pause), then the keys' points.
    ASSERT_GE(points.size(), 6u);
    const std::vector<std::size_t> last(points.end() - 5, points.end());
    EXPECT_EQ(last, (std::vector<std::size_t>{0, 1, length, length - 1, length - 1}));
    EXPECT_TRUE(paused.back());
}

}  // namespace
}  // namespace bomo
