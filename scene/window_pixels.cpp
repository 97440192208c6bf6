/*
 * Copies the changed parts of each game frame into last_, and keeps the strip picture, then paints
 * both into the window at a whole-number scale. Normally draw enlarges only the changed rectangle,
 * plus the strip when keep_strip saw a new one; after redraw_all it recomputes place_, paints the
 * border and redraws everything. strip_column_at maps window pixels through place_, so it follows
 * the last full draw.
 */
#include "scene/window_pixels.h"

#include <algorithm>

#include "scene/layout.h"
#include "scene/watch_strip.h"

namespace bomo {

void WindowPixels::keep(const Framebuffer& frame, Rect changed) {
    // Clipping keeps every row copy inside both buffers; an empty rectangle copies nothing and
    // leaves have_frame_ as it was.
    changed = changed.intersect(layout::kClientArea);
    for (int y = changed.top; y < changed.bottom; ++y) {
        // Row y starts at y times the frame width; adding changed.left gives the first changed
        // pixel of that row.
        const auto first = static_cast<std::ptrdiff_t>(y) * layout::kClientWidth + changed.left;
        std::copy_n(frame.pixels.begin() + first, changed.width(), last_.pixels.begin() + first);
    }
    have_frame_ = have_frame_ || !changed.empty();
}

void WindowPixels::keep_strip(const Picture& strip) {
    // An identical strip handed in each tick leaves strip_changed_ false, so nothing is redrawn
    // for it.
    if (strip.pixels != strip_.pixels || strip.height != strip_.height) {
        strip_ = strip;
        strip_changed_ = true;
    }
}

std::optional<int> WindowPixels::strip_column_at(int x, int y) const {
    if (strip_rows_ == 0 || strip_.pixels.empty() || !showing_a_frame()) {
        return std::nullopt;
    }
    const int scale = place_.scale;
    const int left = place_.left;
    const int top = place_.top + layout::kClientHeight * scale;
    if (x < left || y < top || x >= left + layout::kClientWidth * scale) {
        return std::nullopt;
    }
    // Window rows map back to strip rows by division: at scale 3, a pixel 7 rows below the frame's
    // bottom is strip row 2.
    const int row = (y - top) / scale;
    if (row >= strip_rows_ || !strip_timeline_row(row)) {
        return std::nullopt;
    }
    return (x - left) / scale;
}

Rect WindowPixels::draw_strip(const PixelTarget& target) {
    strip_changed_ = false;
    if (strip_rows_ == 0 || strip_.pixels.empty()) {
        return {};
    }
    return enlarge_picture(strip_, place_.left, place_.top + layout::kClientHeight * place_.scale,
                           place_.scale, target);
}

Rect WindowPixels::draw(const PixelTarget& target, Rect changed, int scale, bool fullscreen) {
    if (!showing_a_frame()) {
        return {};
    }
    if (!redraw_all_) {
        Rect drawn = enlarge(last_, changed, place_, target);
        if (strip_changed_) {
            drawn = drawn.unite(draw_strip(target));
        }
        return drawn;
    }
    // On the full screen the largest scale that fits; in a window its own,
    // the frame in the middle of whatever size the window has. The strip
    // stands under the frame, the two centred together.
    const int rows = layout::kClientHeight + strip_rows_;
    // The max with kSmallestScale stops a screen smaller than the frame and strip from giving
    // scale 0.
    const int shown_scale =
        fullscreen ? std::max(kSmallestScale,
                              std::min(target.width / layout::kClientWidth, target.height / rows))
                   : scale;
    // Centring in the height minus the strip leaves room for the strip under the frame.
    place_ = centred_place(target.width, target.height - strip_rows_ * shown_scale, shown_scale);
    const Rect whole{place_.left, place_.top, place_.left + layout::kClientWidth * shown_scale,
                     place_.top + rows * shown_scale};
    // With no strip, only the frame is spared, so the strip's rows get the border colour.
    fill_outside(target, strip_.pixels.empty() ? place_.area() : whole, kBorderColour);
    enlarge(last_, layout::kClientArea, place_, target);
    draw_strip(target);
    redraw_all_ = false;
    // The border was repainted too, so the whole target counts as drawn.
    return target.bounds();
}

}  // namespace bomo
