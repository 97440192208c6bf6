#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "input/game_event.h"
#include "scene/compositor.h"

namespace bomo {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

// What the event flow needs from the windowing system. Each platform's window
// implements it (SdlWindow on Linux, Win32Window on Windows, WebWindow in a
// page); tests use a scripted fake with a fake clock.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual TimePoint now() = 0;
    // The next pending event, waiting for one until `deadline` at most;
    // nothing when the deadline has come.
    virtual std::optional<GameEvent> next_event(TimePoint deadline) = 0;
    // Sleeps (never spins) until the time has come.
    virtual void sleep_until(TimePoint when) = 0;
    // Shows the framebuffer; `changed` is the part that differs from the
    // last frame shown.
    virtual void present(const Framebuffer& frame, Rect changed) = 0;
    // A modal box with an OK button; returns when it has been dismissed.
    virtual void show_message(const std::string& text, const std::string& title) = 0;
    // While a record is watched, the strip under the frame (as wide as the
    // frame): shown by a window that made room for it, ignored elsewhere.
    virtual void present_strip(const Picture& strip) { (void)strip; }
};

}  // namespace bomo
