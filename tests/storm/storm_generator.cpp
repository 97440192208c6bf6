#include "tests/storm/storm_generator.h"

#include <algorithm>
#include <cmath>

namespace bomo::storm {

namespace {
constexpr std::int16_t kLeft = 37, kRight = 39, kKick = 88, kPunch = 90;
}  // namespace

int ticks_to_height(double kao_y, double kao_dy, double height) {
    // One full bob takes 54 ticks; the nose turns outside 120..145.
    for (int t = 0; t <= 54; ++t) {
        if (kao_y == height) {
            return t;
        }
        kao_y += kao_dy;
        if (kao_y < 120 || kao_y > 145) {
            kao_dy = -kao_dy;
        }
    }
    return -1;
}

void StormGenerator::restart() {
    queue_.clear();
    strike_.reset();
    player_.reset();
}

std::int16_t StormGenerator::any_code() {
    // Mostly the keys of a keyboard, now and then any 16-bit number.
    if (chance(0.05)) {
        return static_cast<std::int16_t>(uniform(-32768, 32767));
    }
    return static_cast<std::int16_t>(uniform(0, 255));
}

Event StormGenerator::next(const GameState& state) {
    while (queue_.empty()) {
        if (strike_) {
            step_strike(state);
        } else if (player_) {
            step_play(state);
        } else {
            plan_burst(state);
        }
    }
    const Event event = queue_.front();
    queue_.pop_front();
    return event;
}

void StormGenerator::plan_burst(const GameState& state) {
    const int pick = uniform(0, 99);
    if (uniform(0, 99) < 4) {
        // A stretch of play on purpose: a few more points, then holding
        // ground somewhere on the floor.
        const int points = static_cast<int>(state.score) + uniform(1, 12);
        player_.emplace(points, ScriptedPlayer::Then::hold, uniform(40, 330));
        play_ticks_left_ = uniform(100, 4000);
        return;
    }
    if (pick < 30) {
        // Scripted strike at a height and distance of its own; half the time
        // at a height where the chosen strike lands (or just misses).
        StrikePlan plan;
        plan.key = chance(0.5) ? kKick : kPunch;
        if (chance(0.5)) {
            plan.height = plan.key == kKick ? uniform(138, 146) : uniform(123, 133);
        } else {
            plan.height = uniform(119, 146);
        }
        plan.distance = uniform(25, 45);
        plan.ticks_left = uniform(60, 160);
        strike_ = plan;
        return;
    }
    if (pick < 50) {
        // A run of ticks.
        const int n = chance(0.2) ? uniform(20, 200) : uniform(1, 8);
        queue_.insert(queue_.end(), static_cast<std::size_t>(n), Event::tick());
        return;
    }
    if (pick < 62) {
        queue_.push_back(Event::down(any_code(), any_shift()));
        return;
    }
    if (pick < 72) {
        // A key-up, whether or not its key went down.
        queue_.push_back(Event::up(any_code(), any_shift()));
        return;
    }
    if (pick < 86) {
        // A held key: its first press and its repeats, ticks between, and
        // mostly its release.
        static constexpr std::int16_t kKeys[] = {kLeft, kRight, kKick, kPunch};
        const std::int16_t code = chance(0.7) ? kKeys[uniform(0, 3)] : any_code();
        const std::int16_t shift = any_shift();
        const int repeats = uniform(1, 40);
        for (int i = 0; i < repeats; ++i) {
            queue_.push_back(Event::down(code, shift));
            queue_.insert(queue_.end(), static_cast<std::size_t>(uniform(0, 2)), Event::tick());
        }
        if (chance(0.8)) {
            queue_.push_back(Event::up(code, shift));
        }
        return;
    }
    // A walk: an arrow, some ticks, perhaps a release.
    queue_.push_back(Event::down(chance(0.6) ? kRight : kLeft, any_shift()));
    queue_.insert(queue_.end(), static_cast<std::size_t>(uniform(1, 50)), Event::tick());
    if (chance(0.7)) {
        queue_.push_back(Event::up(any_code(), any_shift()));
    }
}

void StormGenerator::step_play(const GameState& s) {
    std::vector<Event> events;
    player_->before_tick(s, events);
    queue_.insert(queue_.end(), events.begin(), events.end());
    queue_.push_back(Event::tick());
    if (--play_ticks_left_ <= 0) {
        player_.reset();
    }
}

void StormGenerator::step_strike(const GameState& s) {
    StrikePlan& plan = *strike_;
    const double gap = s.bomo_x - s.hito_x;
    const bool ready = s.pose_timer <= 0 && s.strike_latch == 0;
    const bool at_height = s.kao_y == plan.height;

    if (plan.ticks_left <= 0 || (ready && at_height && std::fabs(gap - plan.distance) <= 3)) {
        // Strike now (or give up waiting and strike where things stand).
        const std::int16_t shift = any_shift();
        queue_.push_back(Event::down(plan.key, shift));
        for (int i = chance(0.3) ? uniform(1, 10) : 0; i > 0; --i) {
            queue_.push_back(Event::down(plan.key, shift));  // the key held on
        }
        if (chance(0.85)) {
            queue_.push_back(Event::up(plan.key, shift));
        }
        strike_.reset();
        return;
    }
    if (s.strike_latch != 0) {
        queue_.push_back(Event::up(any_code(), any_shift()));
        return;
    }

    // Steer the walk so that the gap is the wanted one when the nose comes to
    // the wanted height.
    const double step = s.score / 5 + 1;
    const bool frozen = s.pose_timer > 0.5;
    int t = ticks_to_height(s.kao_y, s.kao_dy, plan.height);
    if (t <= 0) {
        t = 54;
    }
    const double needed = gap - t * step - plan.distance;  // how far the player must walk
    int v = needed >= 2.5 ? 5 : (needed <= -2.5 ? -5 : 0);
    auto gap_after = [&](int dx) {
        const double x = frozen ? s.hito_x : std::max(32.0, s.hito_x + dx);
        return s.bomo_x - step - x;
    };
    // Keep clear of contact where a step back can.
    while (v > -5 && gap_after(v) < 25) {
        v -= 5;
    }
    if (v == 5 && s.hito_dx != 5) {
        queue_.push_back(Event::down(kRight, any_shift()));
    } else if (v == -5 && s.hito_dx != -5) {
        queue_.push_back(Event::down(kLeft, any_shift()));
    } else if (v == 0 && s.hito_dx != 0) {
        queue_.push_back(Event::up(any_code(), any_shift()));
    }
    queue_.push_back(Event::tick());
    --plan.ticks_left;
}

}  // namespace bomo::storm
