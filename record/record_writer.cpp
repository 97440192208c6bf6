/*
 * Wraps the scene services and window handlers so that a game writes its record while it is
 * played. Each event line is written before its handler runs, and each call line before the
 * wrapped call, so the lines follow the order in which the rules acted. The record is flushed
 * after loading, after each handler, and before a message or the end is passed on. pair_slot and
 * set_text_position write nothing; the text position is kept and written with each text line.
 */
#include "record/record_writer.h"

#include "record/record_lines.h"

namespace bomo {

void RecordingServices::line(std::string_view text) {
    // Each line reaches out_ in one write, with its '\n' added here.
    out_.write(std::string(text) + '\n');
}

void RecordingServices::move_sprite(Slot slot, float left, double top) {
    line(move_line(slot, left, top));
    inner_.move_sprite(slot, left, top);
}

void RecordingServices::take_picture(Slot slot, Slot source) {
    line(picture_line(slot, source));
    inner_.take_picture(slot, source);
}

Slot RecordingServices::pair_slot(Pair pair, std::int16_t index) {
    return inner_.pair_slot(pair, index);
}

void RecordingServices::set_text_position(float x, float y) {
    text_x_ = x;
    text_y_ = y;
    inner_.set_text_position(x, y);
}

void RecordingServices::draw_text_line(const std::string& text) {
    // Uses the position from the last set_text_position, or 0 0 if none was set.
    line(text_line(text_x_, text_y_, text));
    inner_.draw_text_line(text);
}

void RecordingServices::show_message(const std::string& text, const std::string& title) {
    line(message_line(title, text));
    out_.flush();
    inner_.show_message(text, title);
}

void RecordingServices::end_program() {
    line(kEndLine);
    out_.flush();
    inner_.end_program();
    throw ProgramEnded{};  // not reached: the wrapped services do not return
}

void RecordingHandlers::load() {
    // Calls made while loading are written before this flush; loading writes no event line.
    inner_.load();
    out_.flush();
}

void RecordingHandlers::handle(const GameEvent& event) {
    // Events with no line are handed on without being written.
    if (const auto text = event_line(event)) {
        out_.write(*text + '\n');
    }
    inner_.handle(event);
    out_.flush();
}

}  // namespace bomo
