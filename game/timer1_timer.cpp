#include <cmath>

#include "game/form1.h"
#include "game/numeric.h"

namespace bomo {

namespace {

// Which member of a walking pair a position shows: the position halved,
// rounded half to even, modulo 2.
std::int16_t picture_index(double x) {
    return to_short(std::fabs(whole_mod(x / 2, 2)));
}

}  // namespace

void Form1::Timer1_Timer() {
    auto& s = state_;

    services_.set_text_position(to_single(0), to_single(0));
    services_.draw_text_line("SCORE" + number_text(s.score));

    if (s.pose_timer > 0) {
        s.pose_timer = s.pose_timer - 0.5;
    }

    // A strike pose freezes the player: no step, no walking picture.
    if (s.pose_timer <= 0) {
        s.hito_x = s.hito_x + s.hito_dx;
        if (s.hito_x < 32) {
            s.hito_x = 32;
        }
        services_.take_picture(Slot::hito,
                               services_.pair_slot(Pair::aruku, picture_index(s.hito_x)));
        services_.move_sprite(Slot::hito, to_single(s.hito_x), 112);
    }

    // The dummy speeds up by a fifth of a pixel per tick for every point.
    s.bomo_x = s.bomo_x - (s.score / 5 + 1);
    services_.take_picture(Slot::bomo, services_.pair_slot(Pair::bomoho, picture_index(s.bomo_x)));

    // The nose bobs a pixel a tick and reverses outside 120..145; the
    // position reached is shown before it turns.
    s.kao_y = s.kao_y + s.kao_dy;
    if (s.kao_y < 120 || s.kao_y > 145) {
        s.kao_dy = s.kao_dy * -1;
    }

    services_.move_sprite(Slot::bomo, to_single(s.bomo_x), 112);
    services_.move_sprite(Slot::kao, to_single(s.bomo_x), s.kao_y);

    if (s.bomo_x - s.hito_x < 25) {
        defeat_sequence();
    }
}

}  // namespace bomo
