#pragma once

#include "flow/platform.h"

namespace bomo {

// The window as a watched game sees it. Muted (while a record is opened and
// checked, or while the viewer goes to another point of it), nothing is
// presented, no box is shown and nothing sleeps: the rules run as fast as
// they can. Otherwise everything passes to the window.
class MutedWindow final : public Platform {
  public:
    explicit MutedWindow(Platform& window) : window_(window) {}

    void mute(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

    TimePoint now() override { return window_.now(); }
    std::optional<GameEvent> next_event(TimePoint deadline) override {
        return window_.next_event(deadline);
    }
    void sleep_until(TimePoint when) override {
        if (!muted_) {
            window_.sleep_until(when);
        }
    }
    void present(const Framebuffer& frame, Rect changed) override {
        if (!muted_) {
            window_.present(frame, changed);
        }
    }
    void show_message(const std::string& text, const std::string& title) override {
        if (!muted_) {
            window_.show_message(text, title);
        }
    }

  private:
    Platform& window_;
    bool muted_ = false;
};

}  // namespace bomo
