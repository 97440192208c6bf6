/*
 * Turns the viewer's events into effects on a watched record and plays the record on a grid of
 * ticks. WatchControls::take maps each event to an Effect and keeps the pause, the speed and the
 * target point. WatchFlow::take applies that effect to the pacer or the WatchedGame and redraws
 * the strip through show. run goes to the start point, then loops: wait_until takes events until
 * the deadline, then one step plays and the deadline moves a period on. strip_view derives the
 * strip's texts and fractions from the timeline at the current point, and finish picks the ending
 * once the end is reached.
 */
#include "record/watch_flow.h"

#include <algorithm>

namespace bomo {

// Checked in order: close, a window's go_to and strip presses act whether paused or not; key ups
// only clear the held pause key; only key downs go on to the pause, speed and seek keys; any other
// event does nothing.
WatchControls::Effect WatchControls::take(const GameEvent& event, std::size_t point,
                                          const WatchTimeline& timeline) {
    if (event.kind == GameEvent::Kind::close) {
        return Effect::stop;
    }
    if (event.kind == GameEvent::Kind::go_to) {
        // A point the window chose (a timeline's slider): the end at most;
        // the pause stays as it was.
        target_ = std::min<std::size_t>(event.point, timeline.length);
        return Effect::go_to;
    }
    // The column is capped at 1 << 16 before it becomes an int, so a very large value cannot turn
    // negative on its way to strip_point_at.
    if (event.kind == GameEvent::Kind::strip_press) {
        // A press on the strip's timeline: the point under it.
        target_ = strip_point_at(static_cast<int>(std::min<std::uint32_t>(event.point, 1 << 16)),
                                 timeline.length);
        return Effect::go_to;
    }
    // Worked out for every event, but it only matters for the key ups and key downs below.
    const bool pause_key = event.key_code == kSpace || event.key_code == kReturn;
    if (event.kind == GameEvent::Kind::key_up) {
        // Releasing Space or Return clears the held flag; releasing any other key leaves it as it
        // was.
        pause_key_down_ = pause_key_down_ && !pause_key;
        return Effect::none;
    }
    if (event.kind != GameEvent::Kind::key_down) {
        return Effect::none;
    }
    if (pause_key) {
        if (pause_key_down_) {
            return Effect::none;  // held down, repeating
        }
        // Marked held so that repeated key downs are ignored until a pause key comes up: one press
        // toggles the pause once.
        pause_key_down_ = true;
        paused_ = !paused_;
        return Effect::pace;
    }
    if (event.key_code >= kDigitOne && event.key_code < kDigitOne + 4) {
        // Digits one to four give 1 << 0 to 1 << 3: key 3 gives 1 << 2, 4x.
        speed_ = 1 << (event.key_code - kDigitOne);
        return Effect::pace;
    }
    // Paused, an arrow moves one tick; playing, it moves kSkip ticks, 5 * 64 = 320.
    const std::size_t back = paused_ ? 1 : kSkip;
    switch (event.key_code) {
        case kEscape:
            return Effect::stop;
        case kLeft:
            // Taking away at most point keeps the unsigned target from wrapping: at point 100
            // while playing, 100 - min(100, 320) = 0.
            target_ = point - std::min(point, back);
            break;
        case kRight:
            // Capped at the length: at point 900 of 1000 while playing, min(1000, 1220) = 1000.
            target_ = std::min(timeline.length, point + back);
            break;
        case kPageUp:
        case kPunch:
            // The last drop strictly before the point, or the point itself when there is none, so
            // a go_to may stay where it is.
            target_ = timeline.drop_before(point);
            break;
        case kPageDown:
        case kKick:
            // The first drop strictly after the point, or the point itself when there is none.
            target_ = timeline.drop_after(point);
            break;
        case kHome:
            target_ = 0;
            break;
        case kEnd:
            target_ = timeline.length;
            break;
        // Any other key leaves target_ as it was.
        default:
            return Effect::none;
    }
    return Effect::go_to;
}

StripView strip_view(const WatchedGame& watched, const WatchControls& controls) {
    const WatchTimeline& timeline = watched.timeline();
    const std::size_t point = watched.point();
    // At least 1, so an empty timeline divides by 1 and view.now is 0.
    const double length = static_cast<double>(std::max<std::size_t>(timeline.length, 1));
    StripView view;
    view.time = minutes_seconds(point) + " / " + minutes_seconds(timeline.length);
    // Scores show as whole numbers, truncated by the cast to long long.
    const auto whole = [](double score) { return std::to_string(static_cast<long long>(score)); };
    // The index is clamped to the vector's last entry, as is held's below.
    view.score = "SCORE " + whole(timeline.score.at(std::min(point, timeline.score.size() - 1))) +
                 "/" + whole(timeline.final_score());
    view.status = std::string(controls.paused() ? "PAUSED " : "WATCHING ") +
                  std::to_string(controls.speed()) + "X";
    // Fractions of the length: point 250 of 1000 gives 0.25, and each drop is placed the same way.
    view.now = static_cast<double>(point) / length;
    for (const std::size_t drop : timeline.drops) {
        view.drops.push_back(static_cast<double>(drop) / length);
    }
    const std::uint8_t held = timeline.held.at(std::min(point, timeline.held.size() - 1));
    view.left = (held & WatchTimeline::kLeft) != 0;
    view.right = (held & WatchTimeline::kRight) != 0;
    view.punch = (held & WatchTimeline::kPunch) != 0;
    view.kick = (held & WatchTimeline::kKick) != 0;
    return view;
}

// Hands the drawn strip to the platform first, then calls the shown callback if one is set.
void WatchFlow::show() {
    platform_.present_strip(draw_strip(strip_view(watched_, controls_), strip_font_));
    if (shown_) {
        shown_(watched_, controls_);
    }
}

// pace sets the pacer's speed, tells told_ and redraws; go_to moves the game and redraws; only
// stop returns false.
bool WatchFlow::take(const GameEvent& event) {
    const auto effect = controls_.take(event, watched_.point(), watched_.timeline());
    if (effect == WatchControls::Effect::pace) {
        pacer_.set_speed(controls_.speed());
        if (told_) {
            told_(controls_);
        }
        show();
    } else if (effect == WatchControls::Effect::go_to) {
        watched_.go_to(controls_.target());
        show();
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
                // On resuming, the next tick comes a full period from now, at the current speed.
                deadline = platform_.now() + tick_period();
            }
            continue;
        }
        // The speed and point before the event, to see afterwards what the event changed.
        const int speed = controls_.speed();
        const std::size_t point = watched_.point();
        const auto event = platform_.next_event(deadline);
        // No event before the deadline: the tick is due.
        if (!event) {
            return true;
        }
        if (!take(*event)) {
            return false;
        }
        if (watched_.point() != point) {
            // Gone elsewhere: the next tick comes a period from now.
            deadline = platform_.now() + tick_period();
        } else if (controls_.speed() != speed) {
            // The tick waited for comes at the new pace.
            deadline = std::min(deadline, platform_.now() + tick_period());
        }
    }
}

// A game that ended has shown its own box, so only its score goes back; otherwise pending changes
// are presented before the record-ends box.
WatchResult WatchFlow::finish() {
    const WatchTimeline& timeline = watched_.timeline();
    if (timeline.game_ended) {
        return {WatchResult::Ending::game_ended, 0, {}, timeline.final_score()};
    }
    pacer_.present_changes();
    platform_.show_message(kRecordEndsText, kRecordEndsTitle);
    return {WatchResult::Ending::record_ends, 0, {}, {}};
}

// With a start point, the pause is set before the first frame shows, and told_ hears of it.
WatchResult WatchFlow::run(std::optional<std::size_t> start_at) {
    if (start_at) {
        controls_.pause();
        if (told_) {
            told_(controls_);
        }
    }
    watched_.go_to(start_at.value_or(0));
    show();
    // The first tick comes a period after the first frame.
    TimePoint deadline = platform_.now() + tick_period();
    for (;;) {
        if (!wait_until(deadline)) {
            return {WatchResult::Ending::stopped, 0, {}, {}};
        }
        if (watched_.at_end()) {
            if (watched_.timeline().game_ended && watched_.timeline().length > 0) {
                // Gone to the end: its last step is played again, to show
                // how the game ended.
                watched_.go_to(watched_.timeline().length - 1);
                // continue waits for the next tick, so the last step plays again at its time and
                // finish follows it.
                continue;
            }
            return finish();
        }
        const TimePoint now = platform_.now();
        const Duration period = tick_period();
        // A deadline a whole period or more behind starts the grid again from now; otherwise the
        // grid keeps its phase. With a period of 15.625 ms, running 5 ms late gives deadline +
        // period, running 20 ms late gives now + period.
        deadline = now - deadline >= period ? now + period : deadline + period;
        if (stepping_) {
            // Called before the step plays, with the point it starts from.
            stepping_(watched_.point());
        }
        const bool going = watched_.play_step();
        show();
        // Ends on the step in which the game ended, or after the record's last step.
        if (!going || watched_.at_end()) {
            return finish();
        }
    }
}

// mismatch breaks to the return below, as does any value outside the four, giving "differs".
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
