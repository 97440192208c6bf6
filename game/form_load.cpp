/*
 * Sets the start positions, the nose's direction and zeroes the score and strike state, drawing
 * nothing.
 */
#include "game/form1.h"

namespace bomo {

void Form1::Form_Load() {
    auto& s = state_;
    s.hito_x = 32;
    s.bomo_x = 352;
    s.kao_y = 120;
    s.kao_dy = 1;
    s.score = 0;
    s.pose_timer = 0;
    s.strike_latch = 0;
}

}  // namespace bomo
