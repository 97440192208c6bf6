#include "flow/live_scene_services.h"

#include <stdexcept>

namespace bomo {

Slot pair_member(Pair pair, std::int16_t index) {
    if (index != 0 && index != 1) {
        throw std::out_of_range("picture pair index " + std::to_string(index));
    }
    if (pair == Pair::aruku) {
        return index == 0 ? Slot::aruku0 : Slot::aruku1;
    }
    return index == 0 ? Slot::bomoho0 : Slot::bomoho1;
}

void LiveSceneServices::move_sprite(Slot slot, float left, double top) {
    scene_.move(slot, static_cast<double>(left), top);
    pacer_.after_move();
}

void LiveSceneServices::take_picture(Slot slot, Slot source) {
    scene_.take_picture(slot, source);
}

Slot LiveSceneServices::pair_slot(Pair pair, std::int16_t index) {
    return pair_member(pair, index);
}

void LiveSceneServices::set_text_position(float x, float y) {
    text_x_ = x;
    text_y_ = y;
    scene_.set_text_position(static_cast<double>(x), static_cast<double>(y));
}

void LiveSceneServices::draw_text_line(const std::string& text) {
    // The same line is drawn every tick: render it once, and drawn again at
    // the same place it would change no pixel.
    const bool same_text = text == last_text_ && !last_mask_.ink.empty();
    if (same_text && drawn_ && drawn_x_ == text_x_ && drawn_y_ == text_y_) {
        return;
    }
    if (!same_text) {
        last_mask_ = font_.render(text);
        last_text_ = text;
    }
    scene_.draw_text(last_mask_);
    drawn_ = true;
    drawn_x_ = text_x_;
    drawn_y_ = text_y_;
}

void LiveSceneServices::show_message(const std::string& text, const std::string& title) {
    // What was drawn before the box must be on screen behind it.
    pacer_.present_changes();
    platform_.show_message(text, title);
}

LiveSceneServices::Memory LiveSceneServices::memory() const {
    return {text_x_, text_y_, drawn_, drawn_x_, drawn_y_, last_text_, ended_};
}

void LiveSceneServices::restore(const Memory& memory) {
    text_x_ = memory.text_x;
    text_y_ = memory.text_y;
    drawn_ = memory.drawn;
    drawn_x_ = memory.drawn_x;
    drawn_y_ = memory.drawn_y;
    ended_ = memory.ended;
    // The rendered line is kept only while it is the line remembered.
    if (last_text_ != memory.last_text) {
        last_text_ = memory.last_text;
        last_mask_ = {};
    }
}

void LiveSceneServices::end_program() {
    ended_ = true;
    throw ProgramEnded{};
}

}  // namespace bomo
