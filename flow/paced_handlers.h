#pragma once

#include "flow/event_flow.h"
#include "flow/move_pacer.h"

namespace bomo {

// The handlers with the pace of their moves: each handler is timed by the
// pacer from its start, and what it changed is presented when it returns. The
// load is not paced; what it laid out is presented after it, as the first
// frame.
class PacedHandlers final : public WindowHandlers {
  public:
    PacedHandlers(WindowHandlers& inner, MovePacer& pacer) : inner_(inner), pacer_(pacer) {}

    void load() override;
    void handle(const GameEvent& event) override;

  private:
    WindowHandlers& inner_;
    MovePacer& pacer_;
};

}  // namespace bomo
