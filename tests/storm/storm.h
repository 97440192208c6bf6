#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/storm/storm_run.h"

namespace bomo::storm {

// What one seed's storm found.
struct StormResult {
    std::optional<Failure> failure;  // its index counts from the start of `events`
    std::vector<Event> events;       // from the start of the game the storm ended in
    StormStats stats;
};

// `count` random events from the generator seeded with `seed`, every
// invariant checked after every event; stops at the first broken one.
StormResult run_storm(std::uint64_t seed, long count, const ExtraCheck& extra = {});

}  // namespace bomo::storm
