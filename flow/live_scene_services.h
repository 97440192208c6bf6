#pragma once

#include "flow/move_pacer.h"
#include "flow/platform.h"
#include "game/scene_services.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"

namespace bomo {

// The services the rules use, carried out on the window's scene: moves and
// pictures change the scene (paced by the MovePacer), text goes through the
// window's font, the message box through the platform.
class LiveSceneServices final : public SceneServices {
  public:
    LiveSceneServices(Scene& scene, TextRenderer& font, Platform& platform, MovePacer& pacer)
        : scene_(scene), font_(font), platform_(platform), pacer_(pacer) {}

    void move_sprite(Slot slot, float left, double top) override;
    void take_picture(Slot slot, Slot source) override;
    Slot pair_slot(Pair pair, std::int16_t index) override;
    void set_text_position(float x, float y) override;
    void draw_text_line(const std::string& text) override;
    void show_message(const std::string& text, const std::string& title) override;
    [[noreturn]] void end_program() override;

    // Whether the rules have ended the program.
    bool program_ended() const { return ended_; }

    // What the services remember between calls: where the text goes, the
    // last line drawn and where, and whether the program has ended.
    struct Memory {
        float text_x = 0;
        float text_y = 0;
        bool drawn = false;
        float drawn_x = 0;
        float drawn_y = 0;
        std::string last_text;
        bool ended = false;
    };
    Memory memory() const;
    // As they were (a game watched from elsewhere in its record).
    void restore(const Memory& memory);

  private:
    Scene& scene_;
    TextRenderer& font_;
    Platform& platform_;
    MovePacer& pacer_;
    std::string last_text_;
    TextMask last_mask_;
    // Where the text goes next, and where the last line was drawn.
    float text_x_ = 0;
    float text_y_ = 0;
    bool drawn_ = false;
    bool ended_ = false;
    float drawn_x_ = 0;
    float drawn_y_ = 0;
};

// The member of a pair at an index (0 or 1); any other index is a fault of the
// caller and throws std::out_of_range.
Slot pair_member(Pair pair, std::int16_t index);

}  // namespace bomo
