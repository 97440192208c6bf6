/*
 * Builds the client area's pixels from a Scene within a rectangle clipped to the client area. The
 * text layer is copied first, each slot's picture is drawn over it from the back slot to the
 * front, and the floor is filled last over both. compose_changes takes the scene's dirty rectangle
 * and composes only that, returning it so the caller knows what changed.
 */
#include "scene/compositor.h"

#include <algorithm>

namespace bomo {

namespace {
constexpr int kW = layout::kClientWidth;
}

Framebuffer::Framebuffer()
    : pixels(static_cast<std::size_t>(layout::kClientWidth * layout::kClientHeight),
             layout::kBackground) {}

// Rows step by the client width, so pixel (x, y) sits at y * kW + x in both the text layer and the
// frame.
void compose(const Scene& scene, Framebuffer& frame, Rect area) {
    area = area.intersect(layout::kClientArea);
    if (area.empty()) {
        return;
    }
    const auto& text = scene.text_layer();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y * kW);
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(row + area.left),
                  text.begin() + static_cast<std::ptrdiff_t>(row + area.right),
                  frame.pixels.begin() + static_cast<std::ptrdiff_t>(row + area.left));
    }
    // Back to front: the enum runs front to back.
    for (int i = kSlotCount - 1; i >= 0; --i) {
        const auto slot = static_cast<Slot>(i);
        const Rect where = scene.slot_rect(slot);
        const Rect part = where.intersect(area);
        if (part.empty()) {
            continue;
        }
        const Picture& pic = scene.picture(slot);
        for (int y = part.top; y < part.bottom; ++y) {
            // A picture's row starts at its width times the rows down from its rect's top, plus
            // the columns the clipped part starts inside it.
            const auto src =
                pic.pixels.begin() +
                static_cast<std::ptrdiff_t>((y - where.top) * pic.width + (part.left - where.left));
            std::copy(src, src + part.width(),
                      frame.pixels.begin() + static_cast<std::ptrdiff_t>(y * kW + part.left));
        }
    }
    // Filled last, the floor covers any text or picture under it.
    const Rect floor = layout::kFloor.intersect(area);
    for (int y = floor.top; !floor.empty() && y < floor.bottom; ++y) {
        auto begin = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y * kW + floor.left);
        std::fill(begin, begin + floor.width(), layout::kFloorColour);
    }
}

Rect compose_changes(Scene& scene, Framebuffer& frame) {
    // Taking the dirty area clears it in the scene, so each change is composed once.
    const Rect dirty = scene.take_dirty();
    compose(scene, frame, dirty);
    return dirty;
}

}  // namespace bomo
