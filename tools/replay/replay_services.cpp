#include "replay_services.h"

#include <charconv>

#include "layout.h"
#include "live_scene_services.h"

namespace bomo::tools {

std::string shortest(double x) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return {buf, result.ptr};
}

void ReplayServices::move_sprite(Slot slot, float left, double top) {
    if (log_) {
        *log_ << "move " << layout::slot_name(slot) << ' ' << shortest(left) << ' ' << shortest(top)
              << '\n';
    }
    scene_.move(slot, static_cast<double>(left), top);
}

void ReplayServices::take_picture(Slot slot, Slot source) {
    if (log_) {
        *log_ << "picture " << layout::slot_name(slot) << ' ' << layout::slot_name(source) << '\n';
    }
    scene_.take_picture(slot, source);
}

Slot ReplayServices::pair_slot(Pair pair, std::int16_t index) {
    return pair_member(pair, index);
}

void ReplayServices::set_text_position(float x, float y) {
    text_x_ = x;
    text_y_ = y;
    scene_.set_text_position(static_cast<double>(x), static_cast<double>(y));
}

void ReplayServices::draw_text_line(const std::string& text) {
    if (log_) {
        *log_ << "text " << shortest(text_x_) << ' ' << shortest(text_y_) << ' ' << text << '\n';
    }
    scene_.draw_text(font_.render(text));
}

void ReplayServices::show_message(const std::string& text, const std::string& title) {
    if (log_) {
        *log_ << "message " << title << '|' << text << '\n';
    }
}

void ReplayServices::end_program() {
    if (log_) {
        *log_ << "end\n";
        log_->flush();
    }
    throw ProgramEnded{};
}

}  // namespace bomo::tools
