#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/compositor.h"
#include "scene/frame_scale.h"
#include "scene/geometry.h"

// The finished frame enlarged into a window's pixels: every pixel of the game
// a block of scale x scale pixels of its own colour (nearest neighbour, never
// smoothed), and the border around it.
namespace bomo {

// Pixels to draw into, 0xRRGGBB in 32 bits (the top byte is left 0): `width`
// x `height` of them, each row `pitch` pixels after the one above it.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t pitch = 0;

    Rect bounds() const { return Rect::of(0, 0, width, height); }
};

// Draws the part `area` of the frame, enlarged, at its place in the target;
// returns the part of the target drawn (clipped to it; empty when nothing
// was).
Rect enlarge(const Framebuffer& frame, Rect area, const FramePlace& place,
             const PixelTarget& target);

// Draws a whole picture enlarged, its top-left corner at (left, top) of the
// target; returns the part of the target drawn.
Rect enlarge_picture(const Picture& picture, int left, int top, int scale,
                     const PixelTarget& target);

// Fills every pixel of the target outside `inside` with the colour.
void fill_outside(const PixelTarget& target, Rect inside, Rgb colour);

}  // namespace bomo
