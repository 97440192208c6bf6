#pragma once

#include <string>
#include <string_view>

#include "flow/event_flow.h"
#include "game/scene_services.h"

// A game written as a record while it is played (record_lines.h has the
// grammar): every event the rules handle and every call they make.
namespace bomo {

// Where a record goes: a file, standard output, a page's memory, a check.
class RecordOut {
  public:
    virtual ~RecordOut() = default;
    virtual void write(std::string_view text) = 0;
    // The record so far is handed on (to the file, say); called after every
    // handler.
    virtual void flush() {}
};

// A record kept in memory.
class StringRecordOut final : public RecordOut {
  public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Passes every call on to the services it wraps, writing each one first.
class RecordingServices final : public SceneServices {
  public:
    RecordingServices(SceneServices& inner, RecordOut& out) : inner_(inner), out_(out) {}

    void move_sprite(Slot slot, float left, double top) override;
    void take_picture(Slot slot, Slot source) override;
    Slot pair_slot(Pair pair, std::int16_t index) override;
    void set_text_position(float x, float y) override;
    void draw_text_line(const std::string& text) override;
    void show_message(const std::string& text, const std::string& title) override;
    [[noreturn]] void end_program() override;

  private:
    void line(std::string_view text);

    SceneServices& inner_;
    RecordOut& out_;
    float text_x_ = 0;
    float text_y_ = 0;
};

// Writes each event before handing it on; the record is flushed after every
// handler, so it is whole up to the last event even if the program dies.
class RecordingHandlers final : public WindowHandlers {
  public:
    RecordingHandlers(WindowHandlers& inner, RecordOut& out) : inner_(inner), out_(out) {}

    void load() override;
    void handle(const GameEvent& event) override;

  private:
    WindowHandlers& inner_;
    RecordOut& out_;
};

}  // namespace bomo
