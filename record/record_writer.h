#pragma once

#include <string>
#include <string_view>

#include "event_flow.h"
#include "scene_services.h"

// A written record of a game: the events its rules handled, as bomo-replay
// commands (tick, down CODE SHIFT, up CODE SHIFT), and every service call the
// rules made (move SLOT LEFT TOP, picture SLOT SOURCE, text X Y TEXT,
// message TITLE|TEXT, end). Feeding the event lines back to bomo-replay
// reproduces the call lines.
namespace bomo {

// The shortest text that reads back to the same double: 32, 175.9999999999975.
std::string trace_number(double x);

// Where a record goes: a file, standard output, a page's memory.
class TraceOut {
  public:
    virtual ~TraceOut() = default;
    virtual void write(std::string_view text) = 0;
    // The record so far is handed on (to the file, say); called after every
    // handler.
    virtual void flush() {}
};

// A record kept in memory.
class StringTraceOut final : public TraceOut {
  public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Passes every call on to the services it wraps, writing each one first.
class TracingServices final : public SceneServices {
  public:
    TracingServices(SceneServices& inner, TraceOut& out) : inner_(inner), out_(out) {}

    void move_sprite(Slot slot, float left, double top) override;
    void take_picture(Slot slot, Slot source) override;
    Slot pair_slot(Pair pair, std::int16_t index) override;
    void set_text_position(float x, float y) override;
    void draw_text_line(const std::string& text) override;
    void show_message(const std::string& text, const std::string& title) override;
    [[noreturn]] void end_program() override;

  private:
    SceneServices& inner_;
    TraceOut& out_;
    float text_x_ = 0;
    float text_y_ = 0;
};

// Writes each event before handing it on; the record is flushed after every
// handler, so it is whole up to the last event even if the program dies.
class TracingHandlers final : public WindowHandlers {
  public:
    TracingHandlers(WindowHandlers& inner, TraceOut& out) : inner_(inner), out_(out) {}

    void load() override;
    void tick() override;
    void key_down(std::int16_t key_code, std::int16_t shift) override;
    void key_up(std::int16_t key_code, std::int16_t shift) override;

  private:
    WindowHandlers& inner_;
    TraceOut& out_;
};

}  // namespace bomo
