// The viewer's keys, the strip they show and the times it tells.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "record/link_code.h"
#include "record/watch_flow.h"
#include "scene/layout.h"
#include "scene/text_renderer.h"
#include "scene/watch_strip.h"

namespace bomo {
namespace {

using Kind = GameEvent::Kind;
using Effect = WatchControls::Effect;

// A timeline of 1000 ticks with drops before the ticks 101, 401 and 701.
WatchTimeline timeline() {
    WatchTimeline t;
    t.length = 1000;
    t.drops = {100, 400, 700};
    return t;
}

struct KeyCase {
    const char* what;
    bool paused;
    std::size_t point;
    std::int16_t key;
    Effect effect;
    std::size_t target;  // for go_to
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.what;
}

class ViewerKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ViewerKeys, GoWhereTheySay) {
    const KeyCase& c = GetParam();
    WatchControls controls;
    if (c.paused) {
        controls.pause();
    }
    EXPECT_EQ(controls.take({Kind::key_down, c.key, 0}, c.point, timeline()), c.effect);
    if (c.effect == Effect::go_to) {
        EXPECT_EQ(controls.target(), c.target);
    }
    EXPECT_EQ(controls.paused(), c.paused) << "a key that goes elsewhere keeps the pause as it was";
}

// 5 s of ticks is 5 x 64 = 320.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerKeys,
    testing::Values(KeyCase{"paused, ← is a tick back", true, 500, 37, Effect::go_to, 499},
                    KeyCase{"paused, → is a tick on", true, 500, 39, Effect::go_to, 501},
                    KeyCase{"playing, ← is 5 s back", false, 500, 37, Effect::go_to, 180},
                    KeyCase{"playing, → is 5 s on", false, 500, 39, Effect::go_to, 820},
                    KeyCase{"← stops at the start", false, 100, 37, Effect::go_to, 0},
                    KeyCase{"→ stops at the end", false, 900, 39, Effect::go_to, 1000},
                    KeyCase{"paused at the start, ← stays", true, 0, 37, Effect::go_to, 0},
                    KeyCase{"Page Up: the drop before", true, 500, 33, Effect::go_to, 400},
                    KeyCase{"Page Up at a drop: the one before", true, 400, 33, Effect::go_to, 100},
                    KeyCase{"Page Up before the first drop stays", true, 50, 33, Effect::go_to, 50},
                    KeyCase{"Page Down: the drop after", false, 500, 34, Effect::go_to, 700},
                    KeyCase{"Page Down after the last drop stays", false, 700, 34, Effect::go_to,
                            700},
                    KeyCase{"Z (a pad's A) as Page Up", true, 500, 90, Effect::go_to, 400},
                    KeyCase{"X (a pad's B) as Page Down", true, 500, 88, Effect::go_to, 700},
                    KeyCase{"Home: the start", false, 500, 36, Effect::go_to, 0},
                    KeyCase{"End: the end", true, 500, 35, Effect::go_to, 1000},
                    KeyCase{"Escape stops", false, 500, 27, Effect::stop, 0},
                    KeyCase{"a key of no use", false, 500, 65, Effect::none, 0}));

// Space and Return (a pad's Start) pause and go on, once however long they
// are held; the digits set the speed.
TEST(ViewerKeys, PauseKeysAndSpeeds) {
    WatchControls controls;
    const WatchTimeline t = timeline();
    EXPECT_EQ(controls.take({Kind::key_down, 13, 0}, 5, t), Effect::pace);
    EXPECT_TRUE(controls.paused());
    EXPECT_EQ(controls.take({Kind::key_down, 13, 0}, 5, t), Effect::none) << "held, repeating";
    EXPECT_EQ(controls.take({Kind::key_up, 13, 0}, 5, t), Effect::none);
    EXPECT_EQ(controls.take({Kind::key_down, 32, 0}, 5, t), Effect::pace);
    EXPECT_FALSE(controls.paused());
    for (const auto& [digit, speed] : {std::pair{'1', 1}, {'2', 2}, {'3', 4}, {'4', 8}}) {
        EXPECT_EQ(controls.take({Kind::key_down, static_cast<std::int16_t>(digit), 0}, 5, t),
                  Effect::pace);
        EXPECT_EQ(controls.speed(), speed);
    }
    EXPECT_EQ(controls.take({Kind::close, 0, 0}, 5, t), Effect::stop);
}

// A point the window asks for (the page's timeline) is gone to as it is,
// the end at most, paused or playing, and the pause stays as it was.
TEST(ViewerKeys, APointAskedForIsGoneTo) {
    const WatchTimeline t = timeline();
    for (const bool paused : {false, true}) {
        for (const auto& [asked, target] : {std::pair<std::uint32_t, std::size_t>{0, 0},
                                            {437, 437},
                                            {1000, 1000},
                                            {5000, 1000}}) {
            WatchControls controls;
            if (paused) {
                controls.pause();
            }
            EXPECT_EQ(controls.take(GameEvent::go_to(asked), 500, t), Effect::go_to) << asked;
            EXPECT_EQ(controls.target(), target) << asked;
            EXPECT_EQ(controls.paused(), paused) << asked;
        }
    }
}

// A press on a desktop's strip goes to the point under it: the track runs
// from the strip's column 4 (the start) to its column 414 (the end), 410
// columns for the whole length; before and after it, the start and the
// end.
TEST(ViewerStrip, APressOnItsTimelineGoesToThePointUnderIt) {
    const WatchTimeline t = timeline();  // 1000 ticks
    const std::vector<std::pair<int, std::size_t>> cases{
        {4, 0}, {0, 0}, {414, 1000}, {418, 1000}, {209, 500}, {45, 100}, {5, 2}};
    for (const auto& [column, point] : cases) {
        EXPECT_EQ(strip_point_at(column, t.length), point) << column;
        WatchControls controls;
        controls.pause();
        EXPECT_EQ(controls.take(GameEvent::strip_press(static_cast<std::uint32_t>(column)), 700, t),
                  Effect::go_to);
        EXPECT_EQ(controls.target(), point) << column;
        EXPECT_TRUE(controls.paused());
    }
    // Its rows: the track's and those about it, above the text.
    for (int row = -1; row <= kStripRows; ++row) {
        EXPECT_EQ(strip_timeline_row(row), row >= 0 && row < 10) << row;
    }
}

// The time at 64 ticks a second, as minutes and seconds.
TEST(ViewerStrip, TimesInMinutesAndSeconds) {
    EXPECT_EQ(minutes_seconds(0), "0:00");
    EXPECT_EQ(minutes_seconds(63), "0:00");
    EXPECT_EQ(minutes_seconds(64), "0:01");
    EXPECT_EQ(minutes_seconds(64 * 60), "1:00");
    EXPECT_EQ(minutes_seconds(60000), "15:37");  // 937.5 s
}

// A moment as a person gives it: ticks, or m:ss at 64 ticks a second; any
// other text is none; a moment far past any record stays far past it.
TEST(ViewerMoments, TicksOrMinutesAndSeconds) {
    const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases{
        {"0", 0},
        {"1920", 1920},
        {"0:30", 1920},
        {"1:05", 4160},
        {"15:37", 59968},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"1:5", std::nullopt},
        {"1:60", std::nullopt},
        {":30", std::nullopt},
        {"12.5", std::nullopt},
        {"1:30:00", std::nullopt},
        {"5 ", std::nullopt}};
    for (const auto& [text, ticks] : cases) {
        EXPECT_EQ(moment_ticks(text), ticks) << text;
    }
    const auto huge = moment_ticks("99999999999999999999999999");
    ASSERT_TRUE(huge.has_value());
    EXPECT_GT(*huge, std::size_t{64} << 20) << "past any record of 64 MB";
}

// A page's address holds its moment after the code; the code stops there.
TEST(ViewerMoments, ALinksMomentFollowsItsCode) {
    const std::string address = "https://example.org/bomo.html#watch=AbC-_9&t=640";
    EXPECT_EQ(link_code_of(address), "AbC-_9");
    EXPECT_EQ(link_moment_of(address), "640");
    EXPECT_EQ(link_moment_of("bomo.html#watch=AbC&t=x&y=1"), "x");
    EXPECT_EQ(link_moment_of("bomo.html#watch=AbC"), std::nullopt);
    EXPECT_EQ(link_moment_of("AbC"), std::nullopt);
}

// The strip: as wide as the frame, the keys held lit and the others not,
// the point now and the drops marked on the track in their order.
TEST(ViewerStrip, ShowsTheKeysHeldAndTheMarks) {
    BuiltinFont font;
    StripView view;
    view.time = "1:00 / 15:37";
    view.score = "SCORE 3/12";
    view.status = "PAUSED 1X";
    view.now = 0.5;
    view.drops = {0.25, 0.75};
    view.left = true;
    view.kick = true;
    const Picture strip = draw_strip(view, font);
    ASSERT_EQ(strip.width, layout::kClientWidth);
    ASSERT_EQ(strip.height, kStripRows);
    // Columns of the lit colour below the track: the keys held. Two runs,
    // the first (←) left of the second (X), with the unlit → and Z between.
    std::vector<std::pair<int, int>> lit;
    for (int x = 0; x < strip.width; ++x) {
        if (strip.at(x, kStripRows - 2) == kStripKeyLit) {
            if (lit.empty() || lit.back().second != x) {
                lit.emplace_back(x, x);
            }
            lit.back().second = x + 1;
        }
    }
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].second - lit[0].first, lit[1].second - lit[1].first);
    EXPECT_GT(lit[1].first - lit[0].second, 2 * (lit[0].second - lit[0].first))
        << "two unlit keys between ← and X";
    // On the track's top row: the drop marks, and the point now halfway.
    std::vector<int> marks;
    int now = -1;
    for (int x = 0; x < strip.width; ++x) {
        if (strip.at(x, 1) == kStripMark) {
            marks.push_back(x);
        }
        if (strip.at(x, 0) == kStripText && now < 0) {
            now = x + 1;  // the middle of three columns
        }
    }
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0], strip.width / 4, 3);
    EXPECT_NEAR(marks[1], strip.width * 3 / 4, 3);
    EXPECT_NEAR(now, strip.width / 2, 3);

    // Nothing held: nothing lit.
    view.left = view.kick = false;
    const Picture unlit = draw_strip(view, font);
    for (int x = 0; x < unlit.width; ++x) {
        EXPECT_NE(unlit.at(x, kStripRows - 2), kStripKeyLit) << x;
    }
}

}  // namespace
}  // namespace bomo
