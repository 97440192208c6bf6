#include "scene/window_pixels.h"

#include <algorithm>

#include "scene/layout.h"

namespace bomo {

void WindowPixels::keep(const Framebuffer& frame, Rect changed) {
    changed = changed.intersect(layout::kClientArea);
    for (int y = changed.top; y < changed.bottom; ++y) {
        const auto first = static_cast<std::ptrdiff_t>(y) * layout::kClientWidth + changed.left;
        std::copy_n(frame.pixels.begin() + first, changed.width(), last_.pixels.begin() + first);
    }
    have_frame_ = have_frame_ || !changed.empty();
}

Rect WindowPixels::draw(const PixelTarget& target, Rect changed, int scale, bool fullscreen) {
    if (!showing_a_frame()) {
        return {};
    }
    if (!redraw_all_) {
        return enlarge(last_, changed, place_, target);
    }
    // On the full screen the largest scale that fits; in a window its own,
    // the frame in the middle of whatever size the window has.
    const int shown_scale = fullscreen ? largest_scale_within(target.width, target.height) : scale;
    place_ = centred_place(target.width, target.height, shown_scale);
    fill_outside(target, place_.area(), kBorderColour);
    enlarge(last_, layout::kClientArea, place_, target);
    redraw_all_ = false;
    return target.bounds();
}

}  // namespace bomo
