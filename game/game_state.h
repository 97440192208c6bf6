#pragma once

#include <array>
#include <string_view>

namespace bomo {

// The game's eleven numbers. Each starts empty, and an empty number reads as 0,
// so every field is held as a double that starts at 0.
struct GameState {
    double hito_x = 0;        // left edge of the player, pixels
    double hito_dx = 0;       // the player's step per tick: -5, 5 or 0
    double bomo_x = 0;        // left edge of the dummy (and of the nose)
    double kao_y = 0;         // top edge of the nose
    double kao_dy = 0;        // the nose's step per tick: 1 or -1
    double step_count = 0;    // shove and slide counter, 0.2 a pass
    double drop_y = 0;        // fall counter, also the falling sprite's top edge
    double score = 0;         // dummies knocked away
    double pose_timer = 0;    // ticks left of the strike pose
    double strike_latch = 0;  // 1 from a strike until the next key-up
    double pause_count = 0;   // busy-pause counter, 0.001 a pass
};

// The fields by name, in their declared order (for tools that print or set them).
struct GameStateField {
    std::string_view name;
    double GameState::*member;
};

inline constexpr std::array<GameStateField, 11> kGameStateFields{{
    {"hito_x", &GameState::hito_x},
    {"hito_dx", &GameState::hito_dx},
    {"bomo_x", &GameState::bomo_x},
    {"kao_y", &GameState::kao_y},
    {"kao_dy", &GameState::kao_dy},
    {"step_count", &GameState::step_count},
    {"drop_y", &GameState::drop_y},
    {"score", &GameState::score},
    {"pose_timer", &GameState::pose_timer},
    {"strike_latch", &GameState::strike_latch},
    {"pause_count", &GameState::pause_count},
}};

}  // namespace bomo
