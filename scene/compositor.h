#pragma once

#include <vector>

#include "scene/geometry.h"
#include "scene/scene.h"

namespace bomo {

// The client area as 419 x 242 pixels, 0xRRGGBB, row by row from the top.
struct Framebuffer {
    Framebuffer();
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * layout::kClientWidth + x)];
    }
};

// Draws the part `area` of the scene into the framebuffer, back to front:
// the background with the text, the slots from aruku(0) to kao, the floor.
void compose(const Scene& scene, Framebuffer& frame, Rect area);

// Composes whatever changed since the last call and returns that rectangle
// (empty when nothing changed).
Rect compose_changes(Scene& scene, Framebuffer& frame);

}  // namespace bomo
