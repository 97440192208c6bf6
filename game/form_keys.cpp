#include "game/form1.h"

namespace bomo {

namespace {
constexpr std::int16_t kKeyLeft = 37;
constexpr std::int16_t kKeyRight = 39;
constexpr std::int16_t kKeyX = 88;  // kick
constexpr std::int16_t kKeyZ = 90;  // punch
}  // namespace

void Form1::Form_KeyDown(std::int16_t& KeyCode, std::int16_t /*Shift*/) {
    auto& s = state_;

    if (KeyCode == kKeyLeft) {
        s.hito_dx = -5;
    }
    if (KeyCode == kKeyRight) {
        s.hito_dx = 5;
    }

    // A strike needs the last pose over and a key-up since the last strike.
    // The picture goes up before the hit test, so it shows all through a
    // knock-away.
    if (KeyCode == kKeyX && s.pose_timer <= 0 && s.strike_latch == 0) {
        s.pose_timer = 1;
        s.strike_latch = 1;
        services_.take_picture(Slot::hito, Slot::keru);
        // The kick lands on a low nose.
        if (s.bomo_x - s.hito_x < 37 && s.kao_y > 138) {
            futtobasu();
        }
    }
    if (KeyCode == kKeyZ && s.pose_timer <= 0 && s.strike_latch == 0) {
        s.pose_timer = 1;
        s.strike_latch = 1;
        services_.take_picture(Slot::hito, Slot::naguru);
        // The punch lands on a nose in the middle band.
        if (s.bomo_x - s.hito_x < 37 && s.kao_y > 123 && s.kao_y < 133) {
            futtobasu();
        }
    }
}

void Form1::Form_KeyUp(std::int16_t& /*KeyCode*/, std::int16_t /*Shift*/) {
    state_.hito_dx = 0;
    state_.strike_latch = 0;
}

}  // namespace bomo
