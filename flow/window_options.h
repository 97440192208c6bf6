#pragma once

#include <optional>

namespace bomo {

// How a window shows the game, as the command line asks.
struct WindowOptions {
    // Every pixel an N x N block; nothing: as the desktop's scale asks.
    std::optional<int> scale;
    // Open on the full screen.
    bool fullscreen = false;
};

}  // namespace bomo
