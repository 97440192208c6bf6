/*
 * Keeps the slots' places and pictures and the text layer, and grows one dirty rectangle as they
 * change; take_dirty hands that rectangle to the compositor and resets it. The dirty area starts
 * as the whole client area, so the first composition draws everything.
 */
#include "scene/scene.h"

#include "game/numeric.h"

namespace bomo {

Scene::Scene(PictureSet pictures)
    : pictures_(std::move(pictures)),
      text_layer_(static_cast<std::size_t>(layout::kClientWidth * layout::kClientHeight),
                  layout::kBackground) {
    // Each slot starts at its layout place, showing its own load picture.
    for (const auto& s : layout::kSlots) {
        places_[index(s.slot)] = {static_cast<double>(s.left), static_cast<double>(s.top)};
        shown_[index(s.slot)] = index(s.slot);
    }
}

Rect Scene::slot_rect(Slot slot) const {
    const auto& place = places_[index(slot)];
    const auto& pic = picture(slot);
    // Halves go to even: a left of 2.5 draws at 2, and 3.5 draws at 4.
    return Rect::of(static_cast<int>(round_half_even(place.left)),
                    static_cast<int>(round_half_even(place.top)), pic.width, pic.height);
}

void Scene::move(Slot slot, double left, double top) {
    const Rect before = slot_rect(slot);
    places_[index(slot)] = {left, top};
    const Rect after = slot_rect(slot);
    // Only a change in whole pixels redraws; moving from 10.2 to 10.4 marks nothing.
    if (after != before) {
        mark_dirty(before);
        mark_dirty(after);
    }
}

void Scene::take_picture(Slot slot, Slot source) {
    // This compares picture indexes, so taking the picture the slot already shows marks nothing.
    if (shown_[index(slot)] == shown_[index(source)]) {
        return;
    }
    shown_[index(slot)] = shown_[index(source)];
    mark_dirty(slot_rect(slot));
}

void Scene::set_text_position(double x, double y) {
    text_x_ = x;
    text_y_ = y;
}

void Scene::draw_text(const TextMask& text) {
    const int x0 = static_cast<int>(round_half_even(text_x_));
    const int y0 = static_cast<int>(round_half_even(text_y_));
    const Rect box = Rect::of(x0, y0, text.width, text.height).intersect(layout::kClientArea);
    bool changed = false;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const Rgb colour = text.inked(x - x0, y - y0) ? kBlack : layout::kBackground;
            auto& pixel = text_layer_[static_cast<std::size_t>(y * layout::kClientWidth + x)];
            // A line redrawn identically changes no pixel, so text_changes_ and the dirty area
            // stay as they were.
            changed = changed || pixel != colour;
            pixel = colour;
        }
    }
    if (changed) {
        ++text_changes_;
        mark_dirty(box);
    }
}

void Scene::restore(const Arrangement& arrangement, const std::vector<Rgb>& text_layer,
                    std::uint64_t text_changes) {
    places_ = arrangement.places;
    shown_ = arrangement.shown;
    text_x_ = arrangement.text_x;
    text_y_ = arrangement.text_y;
    text_layer_ = text_layer;
    text_changes_ = text_changes;
    mark_all_dirty();
}

Rect Scene::take_dirty() {
    const Rect r = dirty_;
    dirty_ = {};
    return r;
}

}  // namespace bomo
