#include "tests/storm/scripted_player.h"

#include <algorithm>
#include <cmath>

namespace bomo::storm {

namespace {
constexpr std::int16_t kLeft = 37, kRight = 39, kKick = 88, kPunch = 90;
// The closest the player lets the dummy come after a tick (contact is below 25).
constexpr double kSafeGap = 26;
}  // namespace

void ScriptedPlayer::before_tick(const GameState& s, std::vector<Event>& out) const {
    const bool scoring = s.score < points_;
    const bool losing = !scoring && then_ == Then::lose;
    const double gap = s.bomo_x - s.hito_x;
    const bool ready = s.pose_timer <= 0 && s.strike_latch == 0;

    if (!losing && ready && gap < 37) {
        std::int16_t key = 0;
        if (s.kao_y > 138) {
            key = kKick;
        } else if (s.kao_y > 123 && s.kao_y < 133) {
            key = kPunch;
        }
        if (key != 0) {
            // The key-up re-arms the next strike and stops the walk.
            out.push_back(Event::down(key));
            out.push_back(Event::up(key));
            return;
        }
    }

    // The next tick's walk: a frozen player does not walk at all.
    const double step = s.score / 5 + 1;
    const bool frozen = s.pose_timer > 0.5;
    auto x_after = [&](int dx) { return frozen ? s.hito_x : std::max(32.0, s.hito_x + dx); };
    auto gap_after = [&](int dx) { return s.bomo_x - step - x_after(dx); };

    int v = 0;
    if (losing) {
        v = s.hito_x > 32 ? -5 : 0;
    } else if (scoring) {
        // As far right as is safe: follow the dummy and hover at its reach.
        v = gap_after(5) >= kSafeGap ? 5 : (gap_after(0) >= kSafeGap ? 0 : -5);
    } else {
        // Of the safe steps, the one that ends nearest home.
        double best = INFINITY;
        for (int dx : {0, 5, -5}) {
            const double miss = std::fabs(x_after(dx) - home_);
            if (gap_after(dx) >= kSafeGap && miss < best) {
                best = miss;
                v = dx;
            }
        }
        if (best == INFINITY) {
            v = -5;
        }
    }

    if (v == 5 && s.hito_dx != 5) {
        out.push_back(Event::down(kRight));
    } else if (v == -5 && s.hito_dx != -5) {
        out.push_back(Event::down(kLeft));
    } else if (v == 0 && s.hito_dx != 0) {
        out.push_back(Event::up(kRight));
    }
}

}  // namespace bomo::storm
