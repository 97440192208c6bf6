#include "tests/e2e/bot/nose.h"

#include <cstdlib>

namespace bomo::bot {

std::vector<int> nose_path(int top, int direction, int ahead) {
    std::vector<int> path{top};
    for (int i = 0; i < ahead; ++i) {
        // Past 120 or 145 the step turns back for the next tick.
        if (top < 120 || top > 145) {
            direction = top < 120 ? 1 : -1;
        }
        top += direction;
        path.push_back(top);
    }
    return path;
}

void NoseTracker::see(int top) {
    if (top == kNoseLowest) {
        direction_ = -1;
    } else if (top == kNoseHighest) {
        direction_ = 1;
    } else if (last_ && *last_ != top) {
        // A frame or two may have been missed, but not a whole swing.
        const int moved = top - *last_;
        direction_ = std::abs(moved) <= 3 ? std::optional<int>(moved > 0 ? 1 : -1) : std::nullopt;
    }
    last_ = top;
}

void NoseTracker::forget() {
    last_.reset();
    direction_.reset();
}

std::vector<std::vector<int>> NoseTracker::futures(int ahead) const {
    if (!last_) {
        return {};
    }
    if (direction_) {
        return {nose_path(*last_, *direction_, ahead)};
    }
    return {nose_path(*last_, 1, ahead), nose_path(*last_, -1, ahead)};
}

}  // namespace bomo::bot
