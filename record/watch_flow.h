#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "flow/event_flow.h"
#include "flow/move_pacer.h"
#include "flow/platform.h"
#include "record/record.h"
#include "record/record_check.h"

namespace bomo {

// What the viewer's keys do while a record plays: Space pauses and resumes,
// the digits 1 to 4 set the speed to 1x, 2x, 4x or 8x, Escape or the close
// box stops. A held Space pauses once, however long it repeats. No key of
// the viewer's reaches the rules.
class WatchControls {
  public:
    static constexpr std::int16_t kSpace = 32;
    static constexpr std::int16_t kEscape = 27;
    static constexpr std::int16_t kDigitOne = 49;

    enum class Effect { none, pace, stop };
    Effect take(const GameEvent& event);

    int speed() const { return speed_; }
    bool paused() const { return paused_; }

  private:
    int speed_ = 1;
    bool paused_ = false;
    bool space_down_ = false;
};

// How watching ended, and the exit status that goes with it.
struct WatchResult {
    enum class Ending { game_ended, record_ends, stopped, mismatch };
    Ending ending = Ending::stopped;
    int status = 0;
    // For a mismatch: the one line that says where the record and the game
    // part.
    std::string line;
    // For a game watched to its end: its score.
    std::optional<double> score;
};

// Plays a record through the window's handlers (recorded into the check, and
// paced), on any platform: the load first, then the record's events in
// order. Each tick waits for its deadline on the grid of 15.625 ms, divided
// by the speed; the key events between two ticks are handled at once; the
// pacer gives the long sequences their time divided by the speed. A tick
// due after a long handler comes at once and the grid starts again from
// then, as in play. While paused nothing reaches the rules. A record that
// stops in the middle of a game keeps its last frame and says so in a box;
// a record whose game ended has shown the game's own "GAME OVER" box.
class WatchFlow {
  public:
    static constexpr const char* kRecordEndsTitle = "End of record";
    static constexpr const char* kRecordEndsText = "The record ends here.";

    WatchFlow(const Record& record, WindowHandlers& handlers, Platform& platform, MovePacer& pacer,
              const RecordCheck& check)
        : record_(record), handlers_(handlers), platform_(platform), pacer_(pacer), check_(check) {}

    WatchResult run();

    const WatchControls& controls() const { return controls_; }
    // Called whenever the viewer's keys change the speed or the pause (a
    // page shows them beside the game).
    void on_controls(std::function<void(const WatchControls&)> told) { told_ = std::move(told); }

  private:
    Duration tick_period() const { return EventFlow::kTickPeriod / controls_.speed(); }
    // Takes the viewer's keys until the deadline (longer while paused);
    // false when the viewer stops.
    bool wait_until(TimePoint& deadline);
    bool take(const GameEvent& event);

    const Record& record_;
    WindowHandlers& handlers_;
    Platform& platform_;
    MovePacer& pacer_;
    const RecordCheck& check_;
    WatchControls controls_;
    std::function<void(const WatchControls&)> told_;
};

// How a watch ended, in words: "game over", "record ends", "stopped",
// "differs".
const char* ending_name(WatchResult::Ending ending);

}  // namespace bomo
