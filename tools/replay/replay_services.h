#pragma once

#include "game/scene_services.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"

namespace bomo::tools {

// The services over a scene with no window: every call changes the scene at
// once; the message box is dismissed as soon as it is shown.
class ReplayServices final : public SceneServices {
  public:
    explicit ReplayServices(Scene& scene) : scene_(scene) {}

    void move_sprite(Slot slot, float left, double top) override;
    void take_picture(Slot slot, Slot source) override;
    Slot pair_slot(Pair pair, std::int16_t index) override;
    void set_text_position(float x, float y) override;
    void draw_text_line(const std::string& text) override;
    void show_message(const std::string& text, const std::string& title) override;
    [[noreturn]] void end_program() override;

  private:
    Scene& scene_;
    BuiltinFont font_;
};

}  // namespace bomo::tools
