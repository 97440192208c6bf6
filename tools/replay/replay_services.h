#pragma once

#include <ostream>

#include "scene.h"
#include "scene_services.h"
#include "text_renderer.h"

namespace bomo::tools {

// The services over a scene with no window: every call changes the scene at
// once, and with a call log each call is also printed as one line.
class ReplayServices final : public SceneServices {
  public:
    ReplayServices(Scene& scene, std::ostream* call_log) : scene_(scene), log_(call_log) {}

    void move_sprite(Slot slot, float left, double top) override;
    void take_picture(Slot slot, Slot source) override;
    Slot pair_slot(Pair pair, std::int16_t index) override;
    void set_text_position(float x, float y) override;
    void draw_text_line(const std::string& text) override;
    void show_message(const std::string& text, const std::string& title) override;
    [[noreturn]] void end_program() override;

  private:
    Scene& scene_;
    std::ostream* log_;
    BuiltinFont font_;
    float text_x_ = 0;
    float text_y_ = 0;
};

// The shortest text that reads back to the same double: 32, 175.9999999999975.
std::string shortest(double x);

}  // namespace bomo::tools
