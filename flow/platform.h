#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "compositor.h"

namespace bomo {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

// An event from the platform's window (the desktop's or the page's), already
// in the game's terms: classic virtual key numbers, and Shift as 1 shift +
// 2 control + 4 alt (shift_mask).
struct PlatformEvent {
    enum class Kind { key_down, key_up, close };
    Kind kind = Kind::close;
    std::int16_t key_code = 0;
    std::int16_t shift = 0;
    bool operator==(const PlatformEvent&) const = default;
};

// What the event flow needs from the windowing system. Each platform's window
// implements it (SdlWindow on Linux, Win32Window on Windows, WebWindow in a
// page); tests use a scripted fake with a fake clock.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual TimePoint now() = 0;
    // The next pending event, waiting for one until `deadline` at most;
    // nothing when the deadline has come.
    virtual std::optional<PlatformEvent> next_event(TimePoint deadline) = 0;
    // Sleeps (never spins) until the time has come.
    virtual void sleep_until(TimePoint when) = 0;
    // Shows the framebuffer; `changed` is the part that differs from the
    // last frame shown.
    virtual void present(const Framebuffer& frame, Rect changed) = 0;
    // A modal box with an OK button; returns when it has been dismissed.
    virtual void show_message(const std::string& text, const std::string& title) = 0;
};

}  // namespace bomo
