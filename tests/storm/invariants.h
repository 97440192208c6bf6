#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "game/game_state.h"
#include "tests/storm/counting_services.h"
#include "tests/storm/storm_event.h"

namespace bomo::storm {

// A broken invariant: which one, at which event, and what was seen.
struct Failure {
    std::size_t index = 0;  // of the event after which it broke
    std::string invariant;
    std::string detail;
};

// What a storm did, for the report and for checks that it did what it meant.
struct StormStats {
    long events = 0;
    long ticks = 0;
    long downs = 0;
    long ups = 0;
    long sets = 0;
    long games_ended = 0;
    long shoves_survived = 0;
    long strikes = 0;              // key-downs that started a strike
    std::array<long, 3> knocks{};  // knock-aways by the points they scored
    double best_score = 0;
    // Strikes by key (0 kick, 1 punch) and nose height 119..146.
    std::array<std::array<long, 28>, 2> strikes_at_height{};
    // Strikes by whole distance 25..40 (the gap rounded down).
    std::array<long, 16> strikes_at_distance{};
};

// Checks what one event did: the state before it, the state after it (for
// an event that ended the game, the state it ended in) and the calls the
// rules made meanwhile. Counts strikes' outcomes into `stats`.
std::optional<Failure> check_event(const Event& event, const GameState& before,
                                   const GameState& after, const CallCounts& calls, bool ended,
                                   StormStats& stats);

}  // namespace bomo::storm
