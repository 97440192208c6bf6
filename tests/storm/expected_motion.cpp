/*
 * Replays the rules' motions with the same double additions the rules make. The storm's checks can
 * then compare exact values, rounding error included, instead of closed-form results.
 */
#include "tests/storm/expected_motion.h"

#include <cmath>

namespace bomo::storm {

Slide slide_from(double bomo_x) {
    Slide slide{bomo_x, 0};
    for (double budget = 0; budget < 50; budget = budget + 0.2) {
        slide.bomo_x = slide.bomo_x + 0.2;
        if (slide.bomo_x > 384) {
            ++slide.drops;
            slide.bomo_x = 352;
        }
    }
    return slide;
}

int walk_back_passes(double hito_x) {
    int passes = 0;
    for (; hito_x > 32; hito_x = hito_x - 0.2) {
        ++passes;
    }
    return passes;
}

Shove shove_from(double hito_x) {
    Shove shove{hito_x, 0, false};
    for (double count = 0; count < 100; count = count + 0.2) {
        shove.hito_x = shove.hito_x - 0.2;
        ++shove.passes;
        if (shove.hito_x < 0) {
            shove.falls = true;
            break;
        }
    }
    return shove;
}

int drop_passes() {
    int passes = 0;
    for (double y = 112; y <= 176; y = y + 0.2) {
        ++passes;
    }
    return passes;
}

int picture_index(double x) {
    const double half = x / 2;
    double whole = std::floor(half);
    // Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4. fabs keeps a negative position's
    // index at 0 or 1; for x = −2, the half is −1 and fmod gives −1, so the index is 1.
    if (half - whole > 0.5 || (half - whole == 0.5 && std::fmod(whole, 2) != 0)) {
        whole += 1;
    }
    return static_cast<int>(std::fabs(std::fmod(whole, 2)));
}

}  // namespace bomo::storm
