#pragma once

#include <chrono>

#include "form1.h"
#include "move_pacer.h"
#include "platform.h"

namespace bomo {

// Delivers the window's events to the rules, one at a time: the load first,
// then key-downs, key-ups and the ticks of Timer1 as they arise. Each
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

    EventFlow(Form1& form, Platform& platform, MovePacer& pacer)
        : form_(form), platform_(platform), pacer_(pacer) {}

    // Runs the game until the window is closed or the rules end the program.
    // Returns the exit status, 0.
    int run();

  private:
    void handle(const PlatformEvent& event);
    void tick();

    Form1& form_;
    Platform& platform_;
    MovePacer& pacer_;
};

}  // namespace bomo
