#pragma once

#include <string>

#include "game/scene_services.h"

namespace bomo::storm {

// What the rules asked of the screen during one event.
struct CallCounts {
    int hito_moves = 0;
    int bomo_moves = 0;
    int kao_moves = 0;
    // Moves of hito after a move of kao: in a tick, the shove and the fall.
    int hito_moves_after_kao = 0;
    float first_hito_left = 0;  // where the first move of hito put it
    int hito_pictures = 0;
    int bomo_pictures = 0;
    int text_positions = 0;
    int texts = 0;
    int messages = 0;
    int ends = 0;
    bool end_after_message = false;
    bool bad_pair_index = false;
    bool bad_text_position = false;
    float last_hito_left = 0;  // where the last move of hito put it
    int aruku_index = -1;      // the index last asked of each pair
    int bomoho_index = -1;
    std::string text;
    std::string message_text;
    std::string message_title;
};

// Services with no screen: they count the calls of one event at a time.
// end_program throws ProgramEnded, as it does in the tools.
class CountingServices final : public SceneServices {
  public:
    void move_sprite(Slot slot, float left, double /*top*/) override {
        switch (slot) {
            case Slot::hito:
                if (counts_.hito_moves++ == 0) {
                    counts_.first_hito_left = left;
                }
                counts_.last_hito_left = left;
                if (counts_.kao_moves > 0) {
                    ++counts_.hito_moves_after_kao;
                }
                break;
            case Slot::bomo:
                ++counts_.bomo_moves;
                break;
            case Slot::kao:
                ++counts_.kao_moves;
                break;
            default:
                break;
        }
    }
    void take_picture(Slot slot, Slot /*source*/) override {
        if (slot == Slot::hito) {
            ++counts_.hito_pictures;
        } else if (slot == Slot::bomo) {
            ++counts_.bomo_pictures;
        }
    }
    Slot pair_slot(Pair pair, std::int16_t index) override {
        if (index != 0 && index != 1) {
            counts_.bad_pair_index = true;
        }
        (pair == Pair::aruku ? counts_.aruku_index : counts_.bomoho_index) = index;
        if (pair == Pair::aruku) {
            return index == 1 ? Slot::aruku1 : Slot::aruku0;
        }
        return index == 1 ? Slot::bomoho1 : Slot::bomoho0;
    }
    void set_text_position(float x, float y) override {
        ++counts_.text_positions;
        if (x != 0 || y != 0) {
            counts_.bad_text_position = true;
        }
    }
    void draw_text_line(const std::string& text) override {
        ++counts_.texts;
        counts_.text = text;
    }
    void show_message(const std::string& text, const std::string& title) override {
        ++counts_.messages;
        counts_.message_text = text;
        counts_.message_title = title;
    }
    [[noreturn]] void end_program() override {
        ++counts_.ends;
        counts_.end_after_message = counts_.messages > 0;
        throw ProgramEnded{};
    }

    const CallCounts& counts() const { return counts_; }
    void reset() { counts_ = CallCounts{}; }

  private:
    CallCounts counts_;
};

}  // namespace bomo::storm
