// The storm's checks themselves: each invariant catches the state that
// breaks it, and strikes from placed figures at every height and distance
// keep every invariant.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/storm/storm_run.h"

namespace bomo::storm {
namespace {

struct BadState {
    std::vector<Event> events;
    const char* invariant;
};

// States that no handler leaves behind, placed by assignment: each is caught
// by the invariant it breaks, at the assignment that makes it.
TEST(StormChecks, BrokenStatesAreCaughtAndNamed) {
    const BadState cases[] = {
        BadState{{Event::tick(), Event::set("bomo_x", std::numeric_limits<double>::infinity())},
                 "every field is finite"},
        BadState{{Event::set("score", 3), Event::set("score", 2)}, "the score never falls"},
        BadState{{Event::set("score", 1.5)}, "the score is a whole number of 0 or more"},
        BadState{{Event::set("pose_timer", 0.25)}, "pose_timer is 0, 0.5 or 1"},
        BadState{{Event::set("strike_latch", 2)}, "strike_latch is 0 or 1"},
        BadState{{Event::set("hito_dx", 3)}, "hito_dx is -5, 0 or 5"},
        BadState{{Event::set("kao_dy", 0)}, "kao_dy is -1 or 1"},
        BadState{{Event::set("kao_y", 147)}, "kao_y is a whole number within 119..146"},
        BadState{{Event::set("kao_y", 130.5)}, "kao_y is a whole number within 119..146"},
        BadState{{Event::set("kao_y", 146)}, "the nose turns at 146 and at 119"},
        BadState{{Event::set("kao_y", 121), Event::set("kao_dy", -1), Event::set("kao_y", 119)},
                 "the nose turns at 146 and at 119"}};
    for (const BadState& bad : cases) {
        const auto failure = run_events(bad.events);
        ASSERT_TRUE(failure.has_value()) << bad.invariant;
        EXPECT_EQ(failure->invariant, bad.invariant);
        EXPECT_EQ(failure->index, bad.events.size() - 1) << bad.invariant;
    }
}

// Faults planted in what the handlers leave behind: each is caught by the
// invariant it breaks, at the first event that shows it.
struct Planted {
    const char* name;
    PlantedFault fault;
    std::vector<Event> events;
    const char* invariant;
};

void expect_caught(const Planted& planted) {
    StormRun run({}, planted.fault);
    std::optional<Failure> failure;
    for (const Event& event : planted.events) {
        failure = run.apply(event);
        if (failure) {
            break;
        }
    }
    ASSERT_TRUE(failure.has_value()) << planted.name;
    EXPECT_EQ(failure->invariant, planted.invariant) << planted.name;
    EXPECT_EQ(failure->index, planted.events.size() - 1) << planted.name;
}

bool is(const Event& e, Event::Kind kind) {
    return e.kind == kind;
}

TEST(StormChecks, PlantedFaultsInTheRulesAreCaught) {
    const std::vector<Event> walk_left{Event::down(37), Event::tick()};
    const std::vector<Event> left_alone(300, Event::tick());
    // Walking right from 32 to meet the dummy: after 48 ticks the gap is
    // 320 - 6 x 48 = 32 and the nose, turned at 146 on tick 26, is at 124,
    // where a punch lands.
    std::vector<Event> knock{Event::down(39)};
    knock.insert(knock.end(), 48, Event::tick());
    knock.push_back(Event::down(90));
    // Walking right from 32 into the dummy: contact on tick 50 (320 - 6 x 50 =
    // 20), with the player at 282, far enough right to survive the shove.
    std::vector<Event> walk_into_shove{Event::down(39)};
    walk_into_shove.insert(walk_into_shove.end(), 50, Event::tick());
    const Planted cases[] = {
        {"a shove cut short",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.step_count > 99) {
                 s.step_count = 99;
             }
         },
         walk_into_shove,
         "a shove that does not end the game leaves step_count at 100.00000000000088"},
        {"a tick that scores",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick)) {
                 s.score += 1;
             }
         },
         {Event::tick()},
         "a tick scores nothing"},
        {"a key-up that keeps the latch",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::up)) {
                 s.strike_latch = 1;
             }
         },
         {Event::down(88), Event::up(88)},
         "every key-up stops the walk and clears the latch"},
        {"a walk that lets the player through the left end",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.hito_x == 32 && s.hito_dx < 0) {
                 s.hito_x = 27;
             }
         },
         walk_left, "after a tick that walks, hito_x >= 32"},
        {"a tick that walks the player into the dummy",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.bomo_x < 80) {
                 s.hito_x = s.bomo_x - 20;
             }
         },
         std::vector<Event>(left_alone.begin(), left_alone.begin() + 273),
         "a tick walks the player by hito_dx, held at 32 or more"},
        {"a dummy that walks too fast",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.bomo_x == 252) {
                 s.bomo_x = 251.99;
             }
         },
         std::vector<Event>(left_alone.begin(), left_alone.begin() + 100),
         "a tick walks the dummy left by 1 + score / 5"},
        {"a knock-away that slides too far",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::down) && e.code == 90) {
                 s.bomo_x += 0.2;
             }
         },
         knock, "a knock-away slides 250 passes of 0.2 and drops past 384"},
        {"a key that walks though it is no arrow",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::down) && e.code == 65) {
                 s.hito_dx = 5;
             }
         },
         {Event::down(65)},
         "the arrows, and only they, set hito_dx on key-down"},
        {"a knock-away that scores 3",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::down) && e.code == 90) {
                 s.score += 3;
             }
         },
         knock, "a knock-away scores 0, 1 or 2"},
        {"a pose counted down by a quarter",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.pose_timer == 0.5) {
                 s.pose_timer = 0.25;
             }
         },
         {Event::down(90), Event::tick()},
         "pose_timer is 0, 0.5 or 1"},
        {"a nose that does not turn",
         [](const Event& e, GameState& s) {
             if (is(e, Event::Kind::tick) && s.kao_y == 145 && s.kao_dy == -1) {
                 s.kao_dy = 1;
             }
         },
         std::vector<Event>(left_alone.begin(), left_alone.begin() + 27),
         "a tick bobs the nose by kao_dy and turns it outside 120..145"},
    };
    for (const Planted& planted : cases) {
        expect_caught(planted);
    }
}

TEST(StormChecks, APoseFreezesThePlayerLeftOf32WithoutComplaint) {
    // A shove can leave the player left of 32; a frozen tick leaves it there.
    const std::vector<Event> events{Event::set("hito_x", 20), Event::set("pose_timer", 1),
                                    Event::tick()};
    EXPECT_FALSE(run_events(events).has_value());
}

TEST(StormChecks, ATestOfItsOwnAddsToTheInvariants) {
    const ExtraCheck never_right_of_40 = [](const GameState& s) -> std::optional<std::string> {
        if (s.hito_x > 40) {
            return "hito_x never above 40";
        }
        return std::nullopt;
    };
    const std::vector<Event> events{Event::down(39), Event::tick(), Event::tick()};
    const auto failure = run_events(events, never_right_of_40);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->invariant, "hito_x never above 40");
    EXPECT_EQ(failure->index, 2u);  // 37 after the first tick, 42 after the second
}

// Strikes at every nose height and at distances on both sides of every
// limit, from figures this test places itself, near the left end and near
// the right end of the floor (where a knock-away drops the dummy once or
// twice). Each is followed by the key-up and the ticks of the pose.
TEST(StormChecks, StrikesFromPlacedFiguresAtEveryHeightAndDistance) {
    StormRun run;
    long strikes = 0;
    for (double hito_x : {100.0, 300.0, 340.0}) {
        for (double distance :
             {-30.0, -1.0, 0.0, 10.0, 24.9, 25.0, 30.0, 36.0, 36.9, 37.0, 37.1, 45.0}) {
            for (double kao_y = 119; kao_y <= 146; ++kao_y) {
                for (std::int16_t key : {88, 90}) {
                    const std::vector<Event> events{
                        Event::up(0),  // re-arms
                        Event::set("pose_timer", 0),
                        Event::set("hito_x", hito_x),
                        Event::set("bomo_x", hito_x + distance),
                        Event::set("kao_y", 130),  // the nose may move either way here
                        Event::set("kao_dy", kao_y == 146 ? -1 : 1),
                        Event::set("kao_y", kao_y),
                        Event::down(key, static_cast<std::int16_t>(strikes % 8)),
                        Event::up(key),
                        Event::tick(),
                        Event::tick()};
                    for (const Event& event : events) {
                        const auto failure = run.apply(event);
                        ASSERT_FALSE(failure.has_value())
                            << failure->invariant << failure->detail << "\n  at hito_x " << hito_x
                            << " distance " << distance << " kao_y " << kao_y << " key " << key;
                    }
                    ++strikes;
                }
            }
        }
    }
    const StormStats& s = run.stats();
    EXPECT_EQ(s.strikes, strikes);
    // Lands: distance below 37, kick at 139..146 (8 heights), punch at 124..132
    // (9 heights); 9 of the 12 distances are below 37.
    EXPECT_EQ(s.knocks[0] + s.knocks[1] + s.knocks[2], 3 * 9 * (8 + 9));
    EXPECT_GT(s.knocks[1], 0);
    EXPECT_GT(s.knocks[2], 0);
}

}  // namespace
}  // namespace bomo::storm
