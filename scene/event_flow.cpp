/*
 * Runs the event loop: the load handler and the first frame, then events until the next tick
 * deadline. Each handler is bracketed by the pacer's begin_handler and end_handler.
 */
#include "event_flow.h"

namespace bomo {

int EventFlow::run() {
    try {
        handlers_.load();
        pacer_.present_changes();  // the first frame: the layout as loaded

        TimePoint deadline = platform_.now() + kTickPeriod;
        for (;;) {
            if (auto event = platform_.next_event(deadline)) {
                if (event->kind == PlatformEvent::Kind::close) {
                    return 0;
                }
                handle(*event);
                continue;
            }
            // The tick is due. After a stall the grid restarts from now.
            const TimePoint now = platform_.now();
            // The period is 15.625 ms. A tick due at 100 ms and taken at 120 ms is late by more
            // than a period, so the next one is due at 135.625 ms rather than 115.625 ms.
            deadline = now - deadline >= kTickPeriod ? now + kTickPeriod : deadline + kTickPeriod;
            tick();
        }
    } catch (const ProgramEnded&) {
        return 0;
    }
}

void EventFlow::handle(const PlatformEvent& event) {
    pacer_.begin_handler();
    if (event.kind == PlatformEvent::Kind::key_down) {
        handlers_.key_down(event.key_code, event.shift);
    } else {
        handlers_.key_up(event.key_code, event.shift);
    }
    pacer_.end_handler();
}

void EventFlow::tick() {
    pacer_.begin_handler();
    handlers_.tick();
    pacer_.end_handler();
}

}  // namespace bomo
