#include "record/watched_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/watch_game.h"
#include "record/record.h"
#include "scene/palette_picture.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/storm/scripted_player.h"
#include "tests/storm/storm_run.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using Kind = GameEvent::Kind;
using test_support::WoundPlatform;

Record record_of(const std::string& text) {
    auto read = read_record(text);
    EXPECT_TRUE(std::holds_alternative<Record>(read)) << std::get<RecordError>(read).text();
    return std::get<Record>(std::move(read));
}

// A long game of the scripted player: it scores `points` points, holds its
// ground for a while, then lets the dummy shove it off. The events alone,
// as a link holds them.
std::vector<GameEvent> scripted_game(int points) {
    const storm::ScriptedPlayer holding(points, storm::ScriptedPlayer::Then::hold);
    const storm::ScriptedPlayer losing(points, storm::ScriptedPlayer::Then::lose);
    storm::StormRun run;
    std::vector<GameEvent> events;
    std::vector<storm::Event> before;
    long held = 0;
    for (long tick = 0; tick < 200000; ++tick) {
        before.clear();
        const bool hold = run.state().score >= points && held++ < 600;
        (hold ? holding : losing).before_tick(run.state(), before);
        before.push_back(storm::Event::tick());
        for (const storm::Event& event : before) {
            const Kind kind = event.kind == storm::Event::Kind::tick   ? Kind::tick
                              : event.kind == storm::Event::Kind::down ? Kind::key_down
                                                                       : Kind::key_up;
            events.push_back({kind, event.code, event.shift});
            EXPECT_FALSE(run.apply(event).has_value());
            if (run.game_ended()) {
                return events;
            }
        }
    }
    ADD_FAILURE() << "the scripted game did not end";
    return events;
}

// The scripted game's whole record, every call of the rules in it, as the
// game writes it when it is watched.
std::string recorded_game(int points) {
    const Record events = record_of(record_of_events(scripted_game(points)));
    WoundPlatform desktop;
    BuiltinFont font;
    StringRecordOut out;
    GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), events, &out);
    EXPECT_FALSE(under_watch.watched().open().has_value());
    return out.text();
}

// The frames and figures of watching straight through: the game played from
// its load, event by event, and the frame it composed as it went, kept at
// the points asked for (a point: a tick with the key events after it).
struct Straight {
    std::map<std::size_t, std::vector<Rgb>> frames;
    std::vector<double> score;
    std::vector<std::uint8_t> held;
};

Straight watch_straight(const Record& record, const std::vector<std::size_t>& points) {
    WoundPlatform desktop;
    BuiltinFont font;
    Game game(desktop, font, load_pictures(decode_gif));
    Straight straight;
    std::uint8_t held = 0;
    const auto keep = [&] {
        const std::size_t point = straight.score.size();
        straight.score.push_back(game.score());
        straight.held.push_back(held);
        if (std::find(points.begin(), points.end(), point) != points.end()) {
            straight.frames[point] = game.frame().pixels;
        }
    };
    game.handlers().load();
    try {
        for (const RecordLine& line : record.lines) {
            if (!line.event) {
                continue;
            }
            if (line.event->kind == Kind::tick) {
                keep();
            }
            game.handlers().handle(*line.event);
            const std::uint8_t bit = held_key_bit(line.event->key_code);
            if (line.event->kind == Kind::key_down) {
                held |= bit;
            } else if (line.event->kind == Kind::key_up) {
                held &= static_cast<std::uint8_t>(~bit);
            }
        }
    } catch (const ProgramEnded&) {
    }
    keep();
    return straight;
}

// The points to go to: the start and the end, both sides of the kept games
// and of the drops, and places drawn at random.
std::vector<std::size_t> points_to_visit(const WatchTimeline& timeline) {
    const std::size_t every = WatchedGame::kSnapshotEvery;
    std::vector<std::size_t> points{0, 1, timeline.length - 1, timeline.length};
    for (std::size_t p : {every - 1, every, every + 1, 5 * every, 7 * every + 3}) {
        points.push_back(std::min(p, timeline.length));
    }
    for (std::size_t i = 0; i < timeline.drops.size(); i += 3) {
        points.push_back(timeline.drops[i]);
        points.push_back(timeline.drops[i] + 1);
    }
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::size_t> anywhere(0, timeline.length);
    for (int i = 0; i < 12; ++i) {
        points.push_back(anywhere(random));
    }
    std::shuffle(points.begin(), points.end(), random);
    return points;
}

void expect_seeks_match(const Record& record) {
    WoundPlatform desktop;
    BuiltinFont font;
    GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), record, nullptr);
    WatchedGame& watched = under_watch.watched();
    const auto difference = watched.open();
    ASSERT_FALSE(difference.has_value()) << difference->text();
    EXPECT_EQ(desktop.presents, 0) << "shown while it opened";
    EXPECT_TRUE(desktop.boxes.empty()) << "a box while it opened";
    const WatchTimeline& timeline = watched.timeline();
    ASSERT_GT(timeline.length, 10 * WatchedGame::kSnapshotEvery);
    ASSERT_GE(timeline.drops.size(), 5u);

    const std::vector<std::size_t> points = points_to_visit(timeline);
    const Straight straight = watch_straight(record, points);
    // What the timeline learnt agrees with the game watched straight.
    ASSERT_EQ(straight.score.size(), timeline.length + 1);
    EXPECT_EQ(timeline.score, straight.score);
    EXPECT_EQ(timeline.held, straight.held);
    EXPECT_EQ(timeline.final_score(), straight.score.back());
    for (const std::size_t drop : timeline.drops) {
        EXPECT_GT(straight.score[drop + 1], straight.score[drop]) << drop;
    }
    EXPECT_TRUE(timeline.game_ended);

    for (const std::size_t point : points) {
        watched.go_to(point);
        ASSERT_EQ(watched.point(), point);
        EXPECT_EQ(under_watch.game().frame().pixels, straight.frames.at(point))
            << "the frame at point " << point;
        // A step back and on again: the same frame.
        if (point > 0) {
            watched.go_to(point - 1);
            watched.go_to(point);
            EXPECT_EQ(under_watch.game().frame().pixels, straight.frames.at(point))
                << "the frame at point " << point << " after a step back";
        }
    }
    EXPECT_TRUE(desktop.boxes.empty()) << "a box while seeking";
}

// The frame at a point reached by going there, forward or back, from
// anywhere, is the very frame of watching straight up to it, pixel for
// pixel: on the scripted player's long game (a link's events) and on a
// game recorded with its calls.
TEST(WatchedGame, AFrameGoneToIsTheFrameWatchedStraight) {
    const std::vector<GameEvent> events = scripted_game(12);
    expect_seeks_match(record_of(record_of_events(events)));
}

TEST(WatchedGame, AFrameGoneToInARecordWithCallsIsTheFrameWatchedStraight) {
    const std::string whole = recorded_game(9);
    ASSERT_NE(whole.find("\nmove bomo "), std::string::npos);
    expect_seeks_match(record_of(whole));
}

// The points of the record that stops in the middle of a game: the last
// one cut inside a handler, where the record stops. A point past the end
// is the end.
TEST(WatchedGame, ARecordCutShortEndsWhereItStops) {
    const std::string whole = recorded_game(6);
    // Cut inside a tick's calls, two thirds of the way.
    std::size_t at = whole.find("\ntick\n", whole.size() * 2 / 3);
    at = whole.find("\nmove", at) + 1;
    const Record cut = record_of(whole.substr(0, at));
    WoundPlatform desktop;
    BuiltinFont font;
    GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), cut, nullptr);
    WatchedGame& watched = under_watch.watched();
    ASSERT_FALSE(watched.open().has_value());
    EXPECT_FALSE(watched.timeline().game_ended);
    watched.go_to(watched.timeline().length + 1000);
    EXPECT_TRUE(watched.at_end());
    const std::vector<Rgb> end = under_watch.game().frame().pixels;
    watched.go_to(3);
    watched.go_to(watched.timeline().length);
    EXPECT_EQ(under_watch.game().frame().pixels, end);
}

// The time from each step's start to the next one's, watched at a speed
// (the digit key pressed before the first tick) on a hand-wound clock.
std::vector<double> step_times(const Record& record, int speed) {
    WoundPlatform desktop(
        {{test_support::at_ms(0), {Kind::key_down, static_cast<std::int16_t>('0' + speed), 0}}});
    desktop.give_up_after = std::chrono::hours(1);
    BuiltinFont font;
    std::vector<double> starts;
    WatchOptions options;
    options.stepping = [&](std::size_t) { starts.push_back(desktop.ms()); };
    const WatchResult result = watch_game(desktop, font, decode_gif, record, nullptr, options);
    EXPECT_EQ(result.ending, WatchResult::Ending::game_ended);
    std::vector<double> times;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        times.push_back(starts[i] - starts[i - 1]);
    }
    return times;
}

// The speed reaches the long sequences: a knock-away that drops no dummy
// (250 slide passes of two moves, 1 ms a move: half a second at 1x) takes
// half a second divided by the speed, and so does its step.
TEST(WatchedGame, AKnockAwayTakesItsTimeDividedByTheSpeed) {
    const Record record = record_of(record_of_events(scripted_game(3)));
    const std::vector<double> at_1x = step_times(record, 1);
    std::vector<std::size_t> knocks;
    for (std::size_t i = 0; i < at_1x.size(); ++i) {
        if (at_1x[i] == 500) {
            knocks.push_back(i);
        }
    }
    ASSERT_GE(knocks.size(), 3u);
    for (const int speed : {2, 3, 4}) {
        const int times = 1 << (speed - 1);
        const std::vector<double> faster = step_times(record, speed);
        ASSERT_EQ(faster.size(), at_1x.size());
        for (const std::size_t knock : knocks) {
            EXPECT_DOUBLE_EQ(faster[knock], 500.0 / times) << times << "x, step " << knock;
        }
    }
}

}  // namespace
}  // namespace bomo
