#include "flow/move_pacer.h"

namespace bomo {

void MovePacer::begin_handler() {
    handler_start_ = platform_.now();
    moves_ = 0;
}

void MovePacer::after_move() {
    ++moves_;
    // A display frame's worth of moves at this speed: faster, more moves
    // show in each frame, not more frames.
    if (!paced_ || moves_ % (kMovesPerFrame * speed_) != 0) {
        return;
    }
    platform_.sleep_until(handler_start_ + pace_.of(moves_ * kMoveTime) / speed_);
    present_changes();
}

void MovePacer::end_handler() {
    // A long sequence's last moves take their time too; a handler of a few
    // moves is not slowed.
    if (paced_ && moves_ >= kMovesPerFrame * speed_) {
        platform_.sleep_until(handler_start_ + pace_.of(moves_ * kMoveTime) / speed_);
    }
    present_changes();
}

void MovePacer::present_changes() {
    const Rect changed = compose_changes(scene_, frame_);
    if (!changed.empty()) {
        platform_.present(frame_, changed);
    }
}

}  // namespace bomo
