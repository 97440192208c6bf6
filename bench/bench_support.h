#pragma once

#include <string>

#include "compositor.h"
#include "live_scene_services.h"
#include "platform.h"
#include "scene_services.h"

// Stand-ins for the screen and the desktop, so that the benchmarks time the
// game's own code and nothing else.
namespace bomo::bench {

// Services that do nothing: the rules alone.
class NullServices final : public SceneServices {
  public:
    void move_sprite(Slot, float, double) override {}
    void take_picture(Slot, Slot) override {}
    Slot pair_slot(Pair pair, std::int16_t index) override { return pair_member(pair, index); }
    void set_text_position(float, float) override {}
    void draw_text_line(const std::string&) override {}
    void show_message(const std::string&, const std::string&) override {}
    [[noreturn]] void end_program() override { throw ProgramEnded{}; }
};

// A desktop with nothing on it: no events, no waiting, frames go nowhere.
// Its clock stands still.
class NullPlatform final : public Platform {
  public:
    TimePoint now() override { return {}; }
    std::optional<PlatformEvent> next_event(TimePoint) override { return std::nullopt; }
    void sleep_until(TimePoint) override {}
    void present(const Framebuffer& frame, Rect changed) override {
        ++frames;
        pixels += static_cast<long>(changed.width()) * changed.height();
        last_pixel = frame.pixels[static_cast<std::size_t>(changed.top * layout::kClientWidth +
                                                           changed.left)];
    }
    void show_message(const std::string&, const std::string&) override {}

    long frames = 0;
    long pixels = 0;
    Rgb last_pixel = 0;
};

}  // namespace bomo::bench
