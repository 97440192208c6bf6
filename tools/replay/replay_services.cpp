/*
 * Passes each service call of the rules straight to the windowless scene, widening float
 * coordinates to doubles and rendering text with the built-in font. Messages are ignored; ending
 * the program throws ProgramEnded, which main catches to exit 0.
 */
#include "tools/replay/replay_services.h"

#include "flow/live_scene_services.h"

namespace bomo::tools {

void ReplayServices::move_sprite(Slot slot, float left, double top) {
    scene_.move(slot, static_cast<double>(left), top);
}

void ReplayServices::take_picture(Slot slot, Slot source) {
    scene_.take_picture(slot, source);
}

Slot ReplayServices::pair_slot(Pair pair, std::int16_t index) {
    return pair_member(pair, index);
}

void ReplayServices::set_text_position(float x, float y) {
    scene_.set_text_position(static_cast<double>(x), static_cast<double>(y));
}

void ReplayServices::draw_text_line(const std::string& text) {
    scene_.draw_text(font_.render(text));
}

void ReplayServices::show_message(const std::string&, const std::string&) {}

void ReplayServices::end_program() {
    throw ProgramEnded{};
}

}  // namespace bomo::tools
