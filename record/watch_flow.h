#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "flow/event_flow.h"
#include "flow/platform.h"
#include "record/watch_timeline.h"
#include "record/watched_game.h"
#include "scene/text_renderer.h"
#include "scene/watch_strip.h"

namespace bomo {

// What the viewer's keys do while a record plays, the same on every
// platform (none of them reaches the rules):
//
//   Space, Return (a pad's Start)   pause, and go on
//   ← →                             one tick back or on while paused,
//                                   5 s back or on while playing
//   Page Up, Page Down (Z, X)       the drop before, the drop after
//   Home, End                       the start, the end
//   1 to 4                          1x, 2x, 4x or 8x
//   Escape, the close box           stop
//
// A window may also ask for any point itself: a go_to event (the page's
// timeline), or a strip_press (a click or a touch on a desktop's strip, at
// a column of its timeline).
//
// A pad's d-pad gives ← and →, its face buttons Z and X. A held Space or
// Return pauses once, however long it repeats; a held arrow steps on.
class WatchControls {
  public:
    static constexpr std::int16_t kSpace = 32;
    static constexpr std::int16_t kReturn = 13;
    static constexpr std::int16_t kEscape = 27;
    static constexpr std::int16_t kDigitOne = 49;
    static constexpr std::int16_t kPageUp = 33;
    static constexpr std::int16_t kPageDown = 34;
    static constexpr std::int16_t kEnd = 35;
    static constexpr std::int16_t kHome = 36;
    static constexpr std::int16_t kLeft = 37;
    static constexpr std::int16_t kRight = 39;
    static constexpr std::int16_t kPunch = 90;
    static constexpr std::int16_t kKick = 88;
    // How far the arrows go while playing: 5 seconds of ticks.
    static constexpr std::size_t kSkip = 5 * WatchTimeline::kTicksPerSecond;

    enum class Effect { none, pace, go_to, stop };
    // What the key does at the point `point` of the timeline; for go_to,
    // target() is where to.
    Effect take(const GameEvent& event, std::size_t point, const WatchTimeline& timeline);
    std::size_t target() const { return target_; }

    int speed() const { return speed_; }
    bool paused() const { return paused_; }
    void pause() { paused_ = true; }

  private:
    int speed_ = 1;
    bool paused_ = false;
    bool pause_key_down_ = false;
    std::size_t target_ = 0;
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

// Plays an opened record in the window as the game was played: each step
// (a tick and the key events after it) when its tick is due on the grid of
// 15.625 ms, divided by the speed; the pacer gives the long sequences their
// time divided by the speed. A tick due after a long handler comes at once
// and the grid starts again from then, as in play. While paused nothing
// reaches the rules. The viewer's keys go to any point of the record at any
// time. At its end, a record whose game ended has shown the game's own
// "GAME OVER" box; one that stops in the middle of a game keeps its last
// frame and says so in a box.
class WatchFlow {
  public:
    static constexpr const char* kRecordEndsTitle = "End of record";
    static constexpr const char* kRecordEndsText = "The record ends here.";

    WatchFlow(WatchedGame& watched, Platform& platform, MovePacer& pacer)
        : watched_(watched), platform_(platform), pacer_(pacer) {}

    // Shows the point `start_at` (the first frame unless told), paused when
    // it is told, then plays.
    WatchResult run(std::optional<std::size_t> start_at = {});

    const WatchControls& controls() const { return controls_; }
    // Called whenever the viewer's keys change the speed or the pause (a
    // page shows them beside the game).
    void on_controls(std::function<void(const WatchControls&)> told) { told_ = std::move(told); }
    // Called whenever the point shown, the speed or the pause changes (a
    // desktop draws its strip).
    void on_shown(std::function<void(const WatchedGame&, const WatchControls&)> shown) {
        shown_ = std::move(shown);
    }

    // Called as each step starts to play in the window, at its tick's time.
    void on_step(std::function<void(std::size_t point)> stepping) {
        stepping_ = std::move(stepping);
    }

  private:
    Duration tick_period() const { return EventFlow::kTickPeriod / controls_.speed(); }
    // Takes the viewer's keys until the deadline (longer while paused);
    // false when the viewer stops.
    bool wait_until(TimePoint& deadline);
    bool take(const GameEvent& event);
    void show();
    WatchResult finish();

    WatchedGame& watched_;
    Platform& platform_;
    MovePacer& pacer_;
    WatchControls controls_;
    BuiltinFont strip_font_;
    std::function<void(const WatchControls&)> told_;
    std::function<void(const WatchedGame&, const WatchControls&)> shown_;
    std::function<void(std::size_t)> stepping_;
};

// What the strip under the frame shows of the watched game now.
StripView strip_view(const WatchedGame& watched, const WatchControls& controls);

// How a watch ended, in words: "game over", "record ends", "stopped",
// "differs".
const char* ending_name(WatchResult::Ending ending);

}  // namespace bomo
