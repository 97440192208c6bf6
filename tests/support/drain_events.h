#pragma once

#include <vector>

#include "flow/platform.h"

namespace bomo::test_support {

// Every event a window has waiting now, in order.
template <class Window>
std::vector<GameEvent> drain_events(Window& window) {
    std::vector<GameEvent> events;
    while (auto event = window.next_event(window.now())) {
        events.push_back(*event);
    }
    return events;
}

}  // namespace bomo::test_support
