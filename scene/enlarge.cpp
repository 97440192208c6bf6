/*
 * Turns the finished 419 x 242 framebuffer, or a single picture, into nearest-neighbour blocks in
 * a window's pixel rows, and paints the border colour around them. Each function clips to the
 * target first and returns the rectangle it wrote, so a caller can present only that part.
 */
#include "scene/enlarge.h"

#include <algorithm>

#include "scene/layout.h"

namespace bomo {

namespace {

// The target row `y`, from pixel `x` on.
std::uint32_t* at(const PixelTarget& target, int x, int y) {
    // Rows are stepped by pitch, which may exceed width, and the row is widened to ptrdiff_t
    // before the multiply.
    return target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x;
}

void fill(const PixelTarget& target, Rect part, Rgb colour) {
    part = part.intersect(target.bounds());
    if (part.empty()) {
        return;
    }
    for (int y = part.top; y < part.bottom; ++y) {
        std::fill_n(at(target, part.left, y), part.width(), colour);
    }
}

}  // namespace

Rect enlarge(const Framebuffer& frame, Rect area, const FramePlace& place,
             const PixelTarget& target) {
    // Clipping the area to the frame keeps the source indexes inside pixels. With scale 3 and
    // place.left 10, frame column 2 covers target columns 16 to 18.
    area = area.intersect(layout::kClientArea);
    const int s = place.scale;
    const Rect scaled{place.left + area.left * s, place.top + area.top * s,
                      place.left + area.right * s, place.top + area.bottom * s};
    const Rect drawn = scaled.intersect(target.bounds());
    if (area.empty() || drawn.empty() || s < 1) {
        return {};
    }
    // The first row of each block is drawn pixel by pixel, the block's other
    // rows are copies of it.
    const std::uint32_t* block_row = nullptr;
    int block_source = -1;
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        std::uint32_t* out = at(target, drawn.left, y);
        // For s 3 and place.top 0, target rows 6, 7 and 8 all read frame row 2, so rows 7 and 8
        // are copies of row 6.
        const int source_y = (y - place.top) / s;
        if (source_y == block_source) {
            std::copy_n(block_row, drawn.width(), out);
            continue;
        }
        const Rgb* source = frame.pixels.data() + source_y * layout::kClientWidth;
        if (s == 1) {
            std::copy_n(source + (drawn.left - place.left), drawn.width(), out);
        } else {
            // Block by block; the first and the last may be cut by the target.
            int source_x = (drawn.left - place.left) / s;
            int x = drawn.left;
            // A first block cut by the target is partial: place.left 10, s 3 and drawn.left 14
            // give source_x 1 and block_end 16, so only columns 14 and 15 take its colour before
            // whole blocks of three follow.
            int block_end = std::min(drawn.right, place.left + (source_x + 1) * s);
            while (x < drawn.right) {
                const Rgb colour = source[source_x++];
                for (; x < block_end; ++x) {
                    *out++ = colour;
                }
                block_end = std::min(drawn.right, x + s);
            }
        }
        // This is set only after the row is written, so later rows of the block copy finished
        // pixels.
        block_row = at(target, drawn.left, y);
        block_source = source_y;
    }
    return drawn;
}

Rect enlarge_picture(const Picture& picture, int left, int top, int scale,
                     const PixelTarget& target) {
    const Rect drawn = Rect::of(left, top, picture.width * scale, picture.height * scale)
                           .intersect(target.bounds());
    if (drawn.empty() || scale < 1) {
        return {};
    }
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        const int source_y = (y - top) / scale;
        std::uint32_t* out = at(target, drawn.left, y);
        for (int x = drawn.left; x < drawn.right; ++x) {
            *out++ = picture.at((x - left) / scale, source_y);
        }
    }
    return drawn;
}

void fill_outside(const PixelTarget& target, Rect inside, Rgb colour) {
    const Rect all = target.bounds();
    inside = inside.intersect(all);
    if (inside.empty()) {
        fill(target, all, colour);
        return;
    }
    // Full-width bands go above and below, then the pieces left and right of inside, so no pixel
    // is painted twice.
    fill(target, Rect{all.left, all.top, all.right, inside.top}, colour);
    fill(target, Rect{all.left, inside.bottom, all.right, all.bottom}, colour);
    fill(target, Rect{all.left, inside.top, inside.left, inside.bottom}, colour);
    fill(target, Rect{inside.right, inside.top, all.right, inside.bottom}, colour);
}

}  // namespace bomo
