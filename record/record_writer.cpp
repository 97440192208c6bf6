#include "trace.h"

#include "layout.h"
#include "number_chars.h"

namespace bomo {

std::string trace_number(double x) {
    return number_chars(x);
}

namespace {

std::string key_line(const char* verb, std::int16_t key_code, std::int16_t shift) {
    return std::string(verb) + ' ' + std::to_string(key_code) + ' ' + std::to_string(shift) + '\n';
}

}  // namespace

void TracingServices::move_sprite(Slot slot, float left, double top) {
    out_.write("move " + std::string(layout::slot_name(slot)) + ' ' + trace_number(left) + ' ' +
               trace_number(top) + '\n');
    inner_.move_sprite(slot, left, top);
}

void TracingServices::take_picture(Slot slot, Slot source) {
    out_.write("picture " + std::string(layout::slot_name(slot)) + ' ' +
               std::string(layout::slot_name(source)) + '\n');
    inner_.take_picture(slot, source);
}

Slot TracingServices::pair_slot(Pair pair, std::int16_t index) {
    return inner_.pair_slot(pair, index);
}

void TracingServices::set_text_position(float x, float y) {
    text_x_ = x;
    text_y_ = y;
    inner_.set_text_position(x, y);
}

void TracingServices::draw_text_line(const std::string& text) {
    out_.write("text " + trace_number(text_x_) + ' ' + trace_number(text_y_) + ' ' + text + '\n');
    inner_.draw_text_line(text);
}

void TracingServices::show_message(const std::string& text, const std::string& title) {
    out_.write("message " + title + '|' + text + '\n');
    out_.flush();
    inner_.show_message(text, title);
}

void TracingServices::end_program() {
    out_.write("end\n");
    out_.flush();
    inner_.end_program();
    throw ProgramEnded{};  // not reached: the wrapped services do not return
}

void TracingHandlers::load() {
    inner_.load();
    out_.flush();
}

void TracingHandlers::tick() {
    out_.write("tick\n");
    inner_.tick();
    out_.flush();
}

void TracingHandlers::key_down(std::int16_t key_code, std::int16_t shift) {
    out_.write(key_line("down", key_code, shift));
    inner_.key_down(key_code, shift);
    out_.flush();
}

void TracingHandlers::key_up(std::int16_t key_code, std::int16_t shift) {
    out_.write(key_line("up", key_code, shift));
    inner_.key_up(key_code, shift);
    out_.flush();
}

}  // namespace bomo
