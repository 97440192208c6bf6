// The event storm: millions of random events through the rules, every
// invariant checked after every event. A failure prints its seed and the
// shortest script that shows it, ready for bomo-replay.
//
// BOMO_STORM_SEED=N runs that one seed alone; BOMO_STORM_EVENTS=N sets the
// number of events per seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/storm/storm.h"

namespace bomo::storm {
namespace {

#ifdef BOMO_SANITIZE_BUILD
constexpr long kEventsPerSeed = 300'000;  // the sanitizers make every event dearer
#else
constexpr long kEventsPerSeed = 2'500'000;
#endif
// Enough events for every strike height and distance to come up.
constexpr long kCoverageEvents = 300'000;

long events_per_seed() {
    if (const char* text = std::getenv("BOMO_STORM_EVENTS")) {
        return std::stol(text);
    }
    return kEventsPerSeed;
}

void storm_and_report(std::uint64_t seed, long count) {
    const StormResult result = run_storm(seed, count);
    const StormStats& s = result.stats;
    std::cout << "seed " << seed << ": " << s.events << " events (" << s.ticks << " ticks, "
              << s.downs << " key-downs, " << s.ups << " key-ups), " << s.strikes << " strikes, "
              << "knock-aways by points " << s.knocks[0] << '/' << s.knocks[1] << '/' << s.knocks[2]
              << ", " << s.games_ended << " games ended, " << s.shoves_survived
              << " shoves survived, best score " << s.best_score << '\n';
    if (result.failure) {
        const auto shortest = shortest_failing(result.events, *result.failure);
        ADD_FAILURE() << failure_report(seed, *result.failure, shortest);
        return;
    }
    EXPECT_EQ(s.events, count);

    // The storm does what it sets out to do: strikes with both keys at every
    // nose height and at every distance, knock-aways with and without
    // points, games that end and shoves that do not end them.
    if (count >= kCoverageEvents) {
        for (int key = 0; key < 2; ++key) {
            for (int h = 0; h < 28; ++h) {
                EXPECT_GT(s.strikes_at_height[key][h], 0)
                    << (key == 0 ? "kick" : "punch") << " at height " << 119 + h;
            }
        }
        for (int d = 0; d < 16; ++d) {
            EXPECT_GT(s.strikes_at_distance[d], 0) << "distance " << 25 + d;
        }
        EXPECT_GT(s.knocks[0], 0);
        EXPECT_GT(s.knocks[1], 0);
        EXPECT_GT(s.games_ended, 0);
        EXPECT_GT(s.shoves_survived, 0);
    }
}

class Storm : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Storm, EveryInvariantHoldsAfterEveryEvent) {
    if (std::getenv("BOMO_STORM_SEED") != nullptr) {
        GTEST_SKIP() << "BOMO_STORM_SEED asks for one seed alone (StormSeed.FromEnvironment)";
    }
    storm_and_report(GetParam(), events_per_seed());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Storm,
                         testing::Values(1u, 2u, 3u, 20240601u, 0x5eedu, 0xb0b0u, 777u, 4242u));

TEST(StormSeed, FromEnvironment) {
    const char* seed = std::getenv("BOMO_STORM_SEED");
    if (seed == nullptr) {
        GTEST_SKIP() << "set BOMO_STORM_SEED (and BOMO_STORM_EVENTS) to storm one seed";
    }
    storm_and_report(std::stoull(seed, nullptr, 0), events_per_seed());
}

}  // namespace
}  // namespace bomo::storm
