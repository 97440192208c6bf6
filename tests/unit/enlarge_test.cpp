/*
 * Tests enlarge, which copies a changed rectangle of the frame into a PixelTarget at a FramePlace
 * (left, top, scale), with each source pixel becoming a scale-by-scale block; it returns the
 * rectangle it wrote, clipped to both frame and target. Also tests fill_outside, which paints all
 * of a target except one rectangle. The fixture colours each frame pixel y<<12|x, so every target
 * pixel names its source pixel. target() fills rows of width plus spare pixels with kUntouched, so
 * any write outside the expected area, including the spare pixels past each row's width, shows up.
 */
#include "scene/enlarge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/layout.h"

namespace bomo {
namespace {

// Its top byte is set, and y<<12|x never reaches that byte for a frame this size, so it cannot be
// mistaken for a drawn pixel.
constexpr std::uint32_t kUntouched = 0xAB000000u;

// A frame whose every pixel has a colour of its own, and a target of pixels
// that nothing has drawn yet, with spare pixels at the end of every row.
class Enlarge : public testing::Test {
  protected:
    Enlarge() {
        for (int y = 0; y < layout::kClientHeight; ++y) {
            for (int x = 0; x < layout::kClientWidth; ++x) {
                // x stays below 4096, so it fits under y's shifted bits and every pixel's colour
                // is distinct.
                frame.pixels[static_cast<std::size_t>(y * layout::kClientWidth + x)] =
                    static_cast<Rgb>(y << 12 | x);
            }
        }
    }

    // The pitch exceeds the width by `spare`, so writes past a row's end land in pixels that must
    // stay untouched.
    PixelTarget target(int width, int height, int spare = 7) {
        pitch = width + spare;
        pixels.assign(static_cast<std::size_t>(pitch * height), kUntouched);
        return {pixels.data(), width, height, pitch};
    }
    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * pitch + x)];
    }
    static Rgb source(int x, int y) { return static_cast<Rgb>(y << 12 | x); }

    Framebuffer frame;
    std::vector<std::uint32_t> pixels;
    int pitch = 0;
};

TEST_F(Enlarge, EveryPixelBecomesABlockOfItsOwnColour) {
    for (const int scale : {1, 2, 3, 5}) {
        const int width = layout::kClientWidth * scale;
        const int height = layout::kClientHeight * scale;
        const PixelTarget to = target(width, height);
        // The whole client area at scale s fills exactly (0, 0) to (width·s, height·s).
        EXPECT_EQ(enlarge(frame, layout::kClientArea, {0, 0, scale}, to),
                  Rect::of(0, 0, width, height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const std::uint32_t expected =
                    x < width ? source(x / scale, y / scale) : kUntouched;
                ASSERT_EQ(pixel(x, y), expected) << "scale " << scale << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Enlarge, OnlyTheChangedPartIsDrawnAtItsPlace) {
    struct Case {
        Rect changed;
        FramePlace place;
        Rect drawn;
    };
    const std::vector<Case> cases{
        {Rect::of(10, 20, 3, 4), {5, 7, 3}, Rect::of(35, 67, 9, 12)},
        {Rect::of(0, 0, 1, 1), {93, 142, 2}, Rect::of(93, 142, 2, 2)},
        {Rect::of(418, 241, 1, 1), {93, 142, 2}, Rect::of(929, 624, 2, 2)},
        // Beyond the frame: only its part inside the frame.
        {Rect{400, 230, 500, 300}, {0, 0, 2}, Rect{800, 460, 838, 484}},
        {Rect::of(20, 20, 0, 5), {0, 0, 2}, Rect{}},
    };
    for (const Case& c : cases) {
        const PixelTarget to = target(1024, 768);
        EXPECT_EQ(enlarge(frame, c.changed, c.place, to), c.drawn);
        for (int y = 0; y < to.height; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top &&
                                    y < c.drawn.bottom;
                const std::uint32_t expected = inside ? source((x - c.place.left) / c.place.scale,
                                                               (y - c.place.top) / c.place.scale)
                                                      : kUntouched;
                ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST_F(Enlarge, AFrameLargerThanTheTargetIsCut) {
    // A screen smaller than the frame: the frame centred, its edges cut off.
    const PixelTarget to = target(400, 200);
    // A 400 by 200 screen is smaller than the frame, so the centred place has negative offsets and
    // the cut edges are never written.
    const FramePlace place = centred_place(400, 200, 1);
    EXPECT_EQ(enlarge(frame, layout::kClientArea, place, to), Rect::of(0, 0, 400, 200));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const std::uint32_t expected =
                x < 400 ? source(x - place.left, y - place.top) : kUntouched;
            ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
        }
    }
    // Placed wholly outside: nothing drawn.
    target(50, 50);
    EXPECT_TRUE(
        enlarge(frame, layout::kClientArea, {60, 0, 1}, {pixels.data(), 50, 50, pitch}).empty());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kUntouched),
              static_cast<std::ptrdiff_t>(pixels.size()));
}

TEST_F(Enlarge, TheBorderFillsAllButTheFrame) {
    // Insides within the target, covering it exactly, hanging off its top left, hanging off its
    // bottom right, and empty.
    const std::vector<Rect> insides{Rect::of(5, 3, 4, 2), Rect::of(0, 0, 20, 10),
                                    Rect::of(-5, -5, 10, 10), Rect::of(15, 8, 30, 30), Rect{}};
    for (const Rect& inside : insides) {
        const PixelTarget to = target(20, 10);
        fill_outside(to, inside, kBorderColour);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const bool in =
                    x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                // Spare pixels past the width and pixels inside the rectangle stay untouched;
                // every other pixel takes the border colour.
                const std::uint32_t expected = x >= 20 || in ? kUntouched : kBorderColour;
                ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace bomo
