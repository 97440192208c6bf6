#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/platform.h"

namespace bomo::test_support {

using Ms = std::chrono::duration<double, std::milli>;

// A time from the start of a test's desktop, in milliseconds.
inline Duration at_ms(double ms) {
    return std::chrono::duration_cast<Duration>(Ms(ms));
}

// A desktop with a hand-wound clock: the events come at scripted times,
// waiting for an event or sleeping moves the clock on at once (and so does a
// test's own advance), and a box is dismissed at once. It notes what the game
// showed: the frames presented (with their times) and the boxes. When the
// script is spent and the game has run for `give_up_after`, the desktop is
// closed: a bound on a game nobody ends.
class WoundPlatform final : public Platform {
  public:
    struct Scripted {
        Duration at;
        GameEvent event;
    };

    WoundPlatform() = default;
    explicit WoundPlatform(std::deque<Scripted> events) : script(std::move(events)) {}

    TimePoint now() override { return now_; }
    std::optional<GameEvent> next_event(TimePoint deadline) override {
        if (on_next_event) {
            on_next_event();
        }
        if (!script.empty() && start_ + script.front().at <= std::max(now_, deadline)) {
            now_ = std::max(now_, start_ + script.front().at);
            const GameEvent event = script.front().event;
            script.pop_front();
            return event;
        }
        if (script.empty() && now_ >= start_ + give_up_after) {
            return GameEvent{GameEvent::Kind::close, 0, 0};
        }
        now_ = std::max(now_, deadline);
        return std::nullopt;
    }
    void sleep_until(TimePoint when) override {
        sleeps += when > now_ ? 1 : 0;
        now_ = std::max(now_, when);
    }
    void present(const Framebuffer&, Rect) override {
        ++presents;
        presented_at_ms.push_back(ms());
    }
    void show_message(const std::string& text, const std::string& title) override {
        boxes.push_back(title + "|" + text);
    }

    // Winds the clock on by hand (a handler that takes its time, say).
    void advance(Duration d) { now_ += d; }
    // The time since the start, in milliseconds.
    double ms() const { return Ms(now_ - start_).count(); }

    // The events still to come, by their times from the start.
    std::deque<Scripted> script;
    Duration give_up_after = std::chrono::seconds(60);
    // Called each time the game asks for an event, that is between handlers.
    std::function<void()> on_next_event;

    int presents = 0;
    std::vector<double> presented_at_ms;
    // The sleeps that had to wait.
    int sleeps = 0;
    // Each box shown, as "TITLE|TEXT".
    std::vector<std::string> boxes;

  private:
    TimePoint start_{std::chrono::seconds(1000)};
    TimePoint now_ = start_;
};

}  // namespace bomo::test_support
