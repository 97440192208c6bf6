#include "game/form1.h"
#include "game/numeric.h"

namespace bomo {

void Form1::defeat_sequence() {
    auto& s = state_;

    // The shove: up to 100 pixels, 0.2 a pass, until the player leaves the
    // floor on the left.
    bool fell = false;
    s.step_count = 0;
    while (s.step_count < 100) {
        s.hito_x = s.hito_x - 0.2;
        s.step_count = s.step_count + 0.2;
        services_.move_sprite(Slot::hito, to_single(s.hito_x), 112);
        if (s.hito_x < 0) {
            fell = true;
            break;
        }
    }
    if (!fell) {
        return;
    }

    // The fall at the left border, from the floor line's height down.
    s.drop_y = 112;
    while (s.drop_y <= 176) {
        services_.move_sprite(Slot::hito, to_single(0), s.drop_y);
        s.drop_y = s.drop_y + 0.2;
    }

    services_.show_message("SCORE" + number_text(s.score), "GAME OVER");
    services_.end_program();
}

}  // namespace bomo
