#pragma once

#include <optional>
#include <string_view>

#include "flow/platform.h"

namespace bomo {

// How fast the game's clock runs: the whole pace, or a slower one to
// practise at (3/4, 1/2). The rules never know: only the time between ticks
// and between a long sequence's moves grows, so a practice game's events
// and calls are a game like any other.
struct GamePace {
    int numerator = 1;
    int denominator = 1;

    // A time of the game at full pace, at this pace.
    Duration of(Duration at_full_pace) const { return at_full_pace * denominator / numerator; }
    bool practice() const { return numerator != denominator; }
    bool operator==(const GamePace&) const = default;
};

// The paces a player may choose: "1" (full), "3/4" and "1/2"; nothing for
// any other text.
std::optional<GamePace> game_pace(std::string_view text);

}  // namespace bomo
