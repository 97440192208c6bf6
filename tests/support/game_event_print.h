#pragma once

#include <ostream>

#include "input/game_event.h"

namespace bomo {

// An event as a record writes it, so that a failing test names
// the keys.
inline void PrintTo(const GameEvent& event, std::ostream* out) {
    switch (event.kind) {
        case GameEvent::Kind::tick:
            *out << "tick";
            break;
        case GameEvent::Kind::key_down:
            *out << "down " << event.key_code << ' ' << event.shift;
            break;
        case GameEvent::Kind::key_up:
            *out << "up " << event.key_code << ' ' << event.shift;
            break;
        case GameEvent::Kind::close:
            *out << "close";
            break;
    }
}

}  // namespace bomo
