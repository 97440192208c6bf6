#pragma once

#include <ostream>

#include "platform.h"

namespace bomo {

// A window's event as the trace writes it, so that a failing test names
// the keys.
inline void PrintTo(const PlatformEvent& event, std::ostream* out) {
    switch (event.kind) {
        case PlatformEvent::Kind::key_down:
            *out << "down " << event.key_code << ' ' << event.shift;
            break;
        case PlatformEvent::Kind::key_up:
            *out << "up " << event.key_code << ' ' << event.shift;
            break;
        case PlatformEvent::Kind::close:
            *out << "close";
            break;
    }
}

}  // namespace bomo
