#include "event_flow.h"

namespace bomo {

int EventFlow::run() {
    try {
        handlers_.load();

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
            deadline = now - deadline >= kTickPeriod ? now + kTickPeriod : deadline + kTickPeriod;
            handlers_.tick();
        }
    } catch (const ProgramEnded&) {
        return 0;
    }
}

void EventFlow::handle(const PlatformEvent& event) {
    if (event.kind == PlatformEvent::Kind::key_down) {
        handlers_.key_down(event.key_code, event.shift);
    } else {
        handlers_.key_up(event.key_code, event.shift);
    }
}

}  // namespace bomo
