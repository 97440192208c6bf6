#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/game_event.h"

namespace bomo::board {

// A game the board has played through the rules itself, from its events
// alone: what it ranks never comes from the sender.
struct ReplayedGame {
    // The events the rules handled: up to the game's end when it ended, and
    // all of them when it did not.
    std::vector<GameEvent> events;
    std::int64_t score = 0;
    // Ticks handled in all, and the ticks handled before the handler in
    // which the score last rose (0 for a game that never scored).
    std::int64_t ticks = 0;
    std::int64_t last_drop_tick = 0;
    bool ended = false;
    // The events as a link's code: the same events give the same code.
    std::string link;
    // A SHA-256 of the packed events, in hex: the board's key of "the same
    // game".
    std::string digest;
};

// Why a send holds no game: one line.
struct GameRefusal {
    std::string reason;
};

// The game of a link's code (or a page's address ending in #watch=CODE), or
// of a record's text. Both are read with the bounds a link and a record
// always have.
std::variant<ReplayedGame, GameRefusal> replay_link(std::string_view link);
std::variant<ReplayedGame, GameRefusal> replay_record(std::string_view text);
// The events themselves, through the rules.
ReplayedGame replay_events(const std::vector<GameEvent>& events);

}  // namespace bomo::board
