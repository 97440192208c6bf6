#pragma once

#include <string>

#include "flow/live_scene_services.h"
#include "game/scene_services.h"
#include "platform/null/null_platform.h"
#include "scene/compositor.h"

// Stand-ins for the screen and the desktop, so that the benchmarks time the
// game's own code and nothing else.
namespace bomo::bench {

using bomo::NullPlatform;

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

}  // namespace bomo::bench
