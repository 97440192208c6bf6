#include "game/form1.h"
#include "game/numeric.h"

namespace bomo {

void Form1::futtobasu() {
    auto& s = state_;

    // 250 slide passes of 0.2, whatever happens inside them; a dummy that
    // drops is followed by the next one, which slides on with what is left.
    s.step_count = 0;
    while (s.step_count < 50) {
        s.bomo_x = s.bomo_x + 0.2;
        s.step_count = s.step_count + 0.2;
        services_.move_sprite(Slot::bomo, to_single(s.bomo_x), 112);
        services_.move_sprite(Slot::kao, to_single(s.bomo_x), 112);
        if (!(s.bomo_x > 384)) {
            continue;
        }

        // The drop into the gap right of the floor, the nose 20 below the top.
        s.drop_y = 112;
        while (s.drop_y <= 176) {
            services_.move_sprite(Slot::bomo, to_single(384), s.drop_y);
            services_.move_sprite(Slot::kao, to_single(384), s.drop_y + 20);
            s.drop_y = s.drop_y + 0.2;
        }

        // A counted pause: nothing but the count.
        s.pause_count = 0;
        while (s.pause_count < 100) {
            s.pause_count = s.pause_count + 0.001;
        }

        s.score = s.score + 1;

        // The player walks back to the floor's left end.
        while (s.hito_x > 32) {
            s.hito_x = s.hito_x - 0.2;
            services_.move_sprite(Slot::hito, to_single(s.hito_x), 112);
        }

        // The next dummy; its sprites stay where they are until moved.
        s.hito_x = 32;
        s.bomo_x = 352;
        s.kao_y = 120;
        s.kao_dy = 1;
    }
}

}  // namespace bomo
