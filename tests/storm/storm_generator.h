#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include "game/game_state.h"
#include "tests/storm/scripted_player.h"
#include "tests/storm/storm_event.h"

namespace bomo::storm {

// Random events for the rules, drawn one at a time with a look at the game
// as it stands: runs of ticks, key-downs and key-ups of any code with any
// modifiers, held keys that repeat, walks, scripted strikes that walk the
// player to a chosen distance and wait for a chosen nose height, and
// stretches of play on purpose that score points and speed the dummy up. It
// never assigns a field: every position comes from walking.
class StormGenerator {
  public:
    explicit StormGenerator(std::uint64_t seed) : rng_(seed) {}

    Event next(const GameState& state);
    // A game ended and a new one began: drop whatever was planned.
    void restart();

  private:
    // A strike planned for a nose height and a distance: the player walks so
    // as to stand at that distance when the nose comes to that height.
    struct StrikePlan {
        std::int16_t key = 88;
        double height = 139;
        double distance = 30;
        int ticks_left = 0;
    };

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::int16_t any_code();
    std::int16_t any_shift() { return static_cast<std::int16_t>(uniform(0, 7)); }

    void plan_burst(const GameState& state);
    void step_strike(const GameState& state);
    void step_play(const GameState& state);

    std::mt19937_64 rng_;
    std::deque<Event> queue_;
    std::optional<StrikePlan> strike_;
    std::optional<ScriptedPlayer> player_;
    int play_ticks_left_ = 0;
};

// Ticks until the nose stands at `height`, from where it is now moving by
// `dy` (0 when it stands there now); -1 when it never gets there.
int ticks_to_height(double kao_y, double kao_dy, double height);

}  // namespace bomo::storm
