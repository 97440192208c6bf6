#pragma once

#include <optional>

#include "input/key_bindings.h"

namespace bomo {

// How a window shows the game, as the command line asks.
struct WindowOptions {
    // Every pixel an N x N block; nothing: as the desktop's scale asks.
    std::optional<int> scale;
    // Open on the full screen.
    bool fullscreen = false;
    // Room for a strip of this many of the frame's rows under it (while a
    // record is watched); none for a game.
    int strip_rows = 0;
    // The keys the player chose, for a game or a watched record; and whether
    // a gamepad's punch and kick buttons change places.
    KeyMap keys;
    bool pads_swapped = false;
};

}  // namespace bomo
