#pragma once

#include <chrono>

#include "flow/game_pace.h"
#include "flow/platform.h"

namespace bomo {

// Gives the long sequences a pace on screen. Each move inside a handler is
// worth a fixed share of time; whenever a display frame's worth of moves has
// accrued, the scene is presented once that frame is due, and so are the
// last moves of a handler that made a frame's worth. The clock restarts with
// every handler, so a handler with a few moves is never slowed, and what it
// changed is presented when it returns.
class MovePacer {
  public:
    static constexpr Duration kMoveTime = std::chrono::milliseconds(1);
    static constexpr int kMovesPerFrame = 16;  // about 60 frames a second

    MovePacer(Platform& platform, Scene& scene, Framebuffer& frame)
        : platform_(platform), scene_(scene), frame_(frame) {}

    void begin_handler();
    void after_move();
    void end_handler();
    // Presents whatever changed, now.
    void present_changes();

    // Tools and benchmarks switch the pace off: moves are then only
    // presented when a handler ends.
    void set_paced(bool paced) { paced_ = paced; }

    // A recorded game watched faster: every move is worth 1/speed of its
    // time (speed 1 to 8), and a frame shows speed times as many moves.
    void set_speed(int speed) { speed_ = speed; }

    // A game played at a slower pace: every move takes longer by as much.
    void set_pace(GamePace pace) { pace_ = pace; }

  private:
    Platform& platform_;
    Scene& scene_;
    Framebuffer& frame_;
    TimePoint handler_start_{};
    long moves_ = 0;
    bool paced_ = true;
    int speed_ = 1;
    GamePace pace_;
};

}  // namespace bomo
