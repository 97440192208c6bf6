#pragma once

#include <optional>
#include <string>

#include "flow/platform.h"
#include "scene/compositor.h"

// The null driver: a platform with nothing behind it. No events, no waiting,
// frames go nowhere, the box is dismissed at once and the clock stands
// still. The benchmarks run the game's own code on it, and a new platform can
// start from it.
namespace bomo {

class NullPlatform final : public Platform {
  public:
    TimePoint now() override { return {}; }
    std::optional<GameEvent> next_event(TimePoint) override { return std::nullopt; }
    void sleep_until(TimePoint) override {}
    void present(const Framebuffer& frame, Rect changed) override {
        ++frames;
        pixels += static_cast<long>(changed.width()) * changed.height();
        last_pixel = frame.pixels[static_cast<std::size_t>(changed.top * layout::kClientWidth +
                                                           changed.left)];
    }
    void show_message(const std::string&, const std::string&) override {}

    // What was presented: frames, pixels in all, and the last frame's first
    // changed pixel (so that a compiler cannot drop the work).
    long frames = 0;
    long pixels = 0;
    Rgb last_pixel = 0;
};

}  // namespace bomo
