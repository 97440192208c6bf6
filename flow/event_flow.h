#pragma once

#include <chrono>

#include "flow/game_pace.h"
#include "flow/platform.h"
#include "game/form1.h"

namespace bomo {

// The window's event handlers, as the event flow calls them: the load once,
// then each tick and key as it comes.
class WindowHandlers {
  public:
    virtual ~WindowHandlers() = default;
    virtual void load() = 0;
    virtual void handle(const GameEvent& event) = 0;
};

// The game's rules as the window's handlers: a tick goes to Timer1_Timer, a
// key to Form_KeyDown or Form_KeyUp.
class Form1Handlers final : public WindowHandlers {
  public:
    explicit Form1Handlers(Form1& form) : form_(form) {}
    void load() override { form_.Form_Load(); }
    void handle(const GameEvent& event) override;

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

    // A slower pace (for practice) spaces the ticks wider.
    EventFlow(WindowHandlers& handlers, Platform& platform, GamePace pace = {})
        : handlers_(handlers), platform_(platform), fixed_pace_(pace), pace_(&fixed_pace_) {}
    // The pace read once the load is done: a page whose first frame waits
    // for its player lets the player choose the pace meanwhile. `pace`
    // outlives the flow.
    EventFlow(WindowHandlers& handlers, Platform& platform, const GamePace* pace)
        : handlers_(handlers), platform_(platform), pace_(pace) {}
    EventFlow(const EventFlow&) = delete;
    EventFlow& operator=(const EventFlow&) = delete;

    // Runs until the window is closed or a handler ends the program (by
    // throwing ProgramEnded). Returns the exit status, 0.
    int run();

  private:
    WindowHandlers& handlers_;
    Platform& platform_;
    GamePace fixed_pace_;
    const GamePace* pace_;
};

}  // namespace bomo
