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
        case GameEvent::Kind::go_to:
            *out << "go to " << event.point;
            break;
        case GameEvent::Kind::strip_press:
            *out << "strip press " << event.point;
            break;
    }
}

}  // namespace bomo
