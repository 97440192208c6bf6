#pragma once

#include <chrono>

#include "form1.h"
#include "platform.h"

namespace bomo {

// The window's four event handlers, as the event flow calls them.
class WindowHandlers {
  public:
    virtual ~WindowHandlers() = default;
    virtual void load() = 0;
    virtual void tick() = 0;
    virtual void key_down(std::int16_t key_code, std::int16_t shift) = 0;
    virtual void key_up(std::int16_t key_code, std::int16_t shift) = 0;
};

// The game's rules as the window's handlers.
class Form1Handlers final : public WindowHandlers {
  public:
    explicit Form1Handlers(Form1& form) : form_(form) {}
    void load() override { form_.Form_Load(); }
    void tick() override { form_.Timer1_Timer(); }
    void key_down(std::int16_t key_code, std::int16_t shift) override {
        form_.Form_KeyDown(key_code, shift);
    }
    void key_up(std::int16_t key_code, std::int16_t shift) override {
        form_.Form_KeyUp(key_code, shift);
    }

  private:
    Form1& form_;
};

// Delivers the window's events to the handlers, one at a time: the load
// first, then key-downs, key-ups and the ticks of Timer1 as they arise. Each
// handler runs to its end before the next event is taken; what arises
// meanwhile waits, in order. Ticks follow a grid of deadlines; a tick that
// fell due during a long handler is delivered once after it and the grid
// starts again from then, so missed ticks are never made up. A close request
// ends the flow between handlers.
class EventFlow {
  public:
    // Timer1 asks for 1 ms; a classic desktop timer delivers that at the
    // system timer's granularity, 1/64 s.
    static constexpr Duration kTickPeriod =
        std::chrono::duration_cast<Duration>(std::chrono::microseconds(15625));

    EventFlow(WindowHandlers& handlers, Platform& platform)
        : handlers_(handlers), platform_(platform) {}

    // Runs until the window is closed or a handler ends the program (by
    // throwing ProgramEnded). Returns the exit status, 0.
    int run();

  private:
    void handle(const PlatformEvent& event);

    WindowHandlers& handlers_;
    Platform& platform_;
};

}  // namespace bomo
