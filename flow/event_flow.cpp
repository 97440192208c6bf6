/*
 * Runs the game loop: Form1Handlers passes ticks and keys to Form1's handlers, and EventFlow::run
 * loads and then waits for events until each tick's deadline. When a deadline passes with no
 * event, run delivers a tick. A close request or ProgramEnded stops the loop with status 0.
 */
#include "flow/event_flow.h"

namespace bomo {

void Form1Handlers::handle(const GameEvent& event) {
    // The handlers receive a local copy of the key code, not the const event's field.
    std::int16_t key_code = event.key_code;
    switch (event.kind) {
        case GameEvent::Kind::tick:
            form_.Timer1_Timer();
            break;
        case GameEvent::Kind::key_down:
            form_.Form_KeyDown(key_code, event.shift);
            break;
        case GameEvent::Kind::key_up:
            form_.Form_KeyUp(key_code, event.shift);
            break;
        case GameEvent::Kind::close:
        case GameEvent::Kind::go_to:
        case GameEvent::Kind::strip_press:
            break;
    }
}

int EventFlow::run() {
    try {
        handlers_.load();

        // Read after load(), so a pace chosen during the load takes effect.
        const Duration tick_period = pace_->of(kTickPeriod);
        TimePoint deadline = platform_.now() + tick_period;
        for (;;) {
            // Nothing from next_event means the deadline passed, so the tick is due.
            if (auto event = platform_.next_event(deadline)) {
                if (event->kind == GameEvent::Kind::close) {
                    return 0;
                }
                if (event->kind == GameEvent::Kind::go_to ||
                    event->kind == GameEvent::Kind::strip_press) {
                    continue;  // the viewer's: nothing is watched here
                }
                handlers_.handle(*event);
                continue;
            }
            // The tick is due. After a stall the grid restarts from now.
            const TimePoint now = platform_.now();
            // With a 15.625 ms period and a deadline at 100 ms: noticed at 105 ms, the next
            // deadline is 115.625 ms; noticed at 140 ms, a full period late, it is 155.625 ms.
            deadline = now - deadline >= tick_period ? now + tick_period : deadline + tick_period;
            handlers_.handle(GameEvent::tick());
        }
    } catch (const ProgramEnded&) {
        // Ending in load() or in any handler gives the same status as a close request.
        return 0;
    }
}

}  // namespace bomo
