#include "record/watch_flow.h"

namespace bomo {

WatchControls::Effect WatchControls::take(const GameEvent& event) {
    if (event.kind == GameEvent::Kind::close) {
        return Effect::stop;
    }
    if (event.kind == GameEvent::Kind::key_up) {
        space_down_ = space_down_ && event.key_code != kSpace;
        return Effect::none;
    }
    if (event.key_code == kEscape) {
        return Effect::stop;
    }
    if (event.key_code == kSpace) {
        if (space_down_) {
            return Effect::none;  // Space held down, repeating
        }
        space_down_ = true;
        paused_ = !paused_;
        return Effect::pace;
    }
    if (event.key_code >= kDigitOne && event.key_code < kDigitOne + 4) {
        speed_ = 1 << (event.key_code - kDigitOne);
        return Effect::pace;
    }
    return Effect::none;
}

bool WatchFlow::take(const GameEvent& event) {
    const auto effect = controls_.take(event);
    if (effect == WatchControls::Effect::pace) {
        pacer_.set_speed(controls_.speed());
        if (told_) {
            told_(controls_);
        }
    }
    return effect != WatchControls::Effect::stop;
}

bool WatchFlow::wait_until(TimePoint& deadline) {
    for (;;) {
        if (controls_.paused()) {
            // Nothing falls due while paused; the grid starts again on resuming.
            const auto event = platform_.next_event(platform_.now() + std::chrono::hours(1));
            if (event && !take(*event)) {
                return false;
            }
            if (!controls_.paused()) {
                deadline = platform_.now() + tick_period();
            }
            continue;
        }
        const int speed = controls_.speed();
        const auto event = platform_.next_event(deadline);
        if (!event) {
            return true;
        }
        if (!take(*event)) {
            return false;
        }
        if (controls_.speed() != speed) {
            // The tick waited for comes at the new pace.
            deadline = std::min(deadline, platform_.now() + tick_period());
        }
    }
}

WatchResult WatchFlow::run() {
    using Ending = WatchResult::Ending;
    const auto mismatch = [](const RecordDifference& difference) {
        return WatchResult{Ending::mismatch, 1, difference.text(), {}};
    };
    try {
        handlers_.load();
        TimePoint deadline = platform_.now() + tick_period();
        for (const RecordLine& line : record_.lines) {
            if (!line.event) {
                continue;  // a call of the rules, checked as they make it
            }
            if (line.event->kind == GameEvent::Kind::tick) {
                if (!wait_until(deadline)) {
                    return {Ending::stopped, 0, {}, {}};
                }
                const TimePoint now = platform_.now();
                const Duration period = tick_period();
                deadline = now - deadline >= period ? now + period : deadline + period;
            }
            handlers_.handle(*line.event);
        }
        // The record's events are all played, and the game goes on.
        if (const auto difference = check_.unreached()) {
            return mismatch(*difference);
        }
    } catch (const ProgramEnded&) {
        if (const auto difference = check_.unreached()) {
            return mismatch(*difference);
        }
        return {Ending::game_ended, 0, {}, {}};
    } catch (const RecordMismatch&) {
        return mismatch(check_.difference().value_or(RecordDifference{}));
    } catch (const RecordRunOut&) {
        // The record stops inside a handler: what it did so far is shown.
        pacer_.present_changes();
    }
    platform_.show_message(kRecordEndsText, kRecordEndsTitle);
    return {Ending::record_ends, 0, {}, {}};
}

const char* ending_name(WatchResult::Ending ending) {
    switch (ending) {
        case WatchResult::Ending::game_ended:
            return "game over";
        case WatchResult::Ending::record_ends:
            return "record ends";
        case WatchResult::Ending::stopped:
            return "stopped";
        case WatchResult::Ending::mismatch:
            break;
    }
    return "differs";
}

}  // namespace bomo
