// What a desktop window shows of the game's frames: nothing before the first
// frame, which shows the window; then all of its pixels (the frame in the
// middle, at the window's scale or the largest that fits the full screen,
// the border around it), and after that only what changed.
#include "scene/window_pixels.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "scene/layout.h"
#include "scene/watch_strip.h"

namespace bomo {
namespace {

constexpr int kW = layout::kClientWidth;   // 419
constexpr int kH = layout::kClientHeight;  // 242
constexpr std::uint32_t kUntouched = 0xAB000000u;

// A frame whose every pixel has a colour of its own, shifted by `salt`.
Framebuffer numbered_frame(Rgb salt) {
    Framebuffer frame;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            frame.pixels[static_cast<std::size_t>(y * kW + x)] = (salt + (y << 10 | x)) & 0xFFFFFF;
        }
    }
    return frame;
}

// A window's pixels of any size, nothing drawn into them yet.
struct Window {
    Window(int width, int height)
        : pixels(static_cast<std::size_t>(width * height), kUntouched),
          width(width),
          height(height) {}
    PixelTarget target() { return {pixels.data(), width, height, width}; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void wipe() { std::fill(pixels.begin(), pixels.end(), kUntouched); }

    std::vector<std::uint32_t> pixels;
    int width;
    int height;
};

TEST(WindowPixels, TheFirstFrameShowsTheWindowOnceAndIsDrawnWhole) {
    WindowPixels pixels;
    Window window(kW, kH);
    EXPECT_TRUE(pixels.draw(window.target(), layout::kClientArea, 1, false).empty())
        << "drawn before any frame";
    const Framebuffer frame = numbered_frame(0);
    int shown = 0;
    pixels.present(frame, Rect::of(10, 20, 5, 5), [&] {
        ++shown;
        // Shown before it is drawn into.
        EXPECT_FALSE(pixels.showing_a_frame());
    });
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(pixels.showing_a_frame());
    // Only a small part changed, but the window is new: all of it is drawn.
    EXPECT_EQ(pixels.draw(window.target(), Rect::of(10, 20, 5, 5), 1, false),
              Rect::of(0, 0, kW, kH));
    EXPECT_EQ(window.at(12, 22), frame.at(12, 22));
    pixels.present(frame, Rect::of(0, 0, 3, 3), [&] { ++shown; });
    EXPECT_EQ(shown, 1) << "shown again";
}

TEST(WindowPixels, AFirstPresentWithNothingChangedShowsNoFrame) {
    WindowPixels pixels;
    Window window(kW, kH);
    pixels.present(numbered_frame(0), Rect{}, [] {});
    EXPECT_FALSE(pixels.have_frame());
    EXPECT_TRUE(pixels.draw(window.target(), layout::kClientArea, 1, false).empty());
}

TEST(WindowPixels, AllPixelsAreMadeAnewWithTheFrameCentredInTheBorder) {
    struct Case {
        const char* what;
        int width, height, scale;
        bool fullscreen;
        FramePlace place;
    };
    const Case cases[] = {
        {"a window of the frame's size", kW, kH, 1, false, {0, 0, 1}},
        {"a window at its scale of 2, larger than the frame", 900, 500, 2, false, {31, 8, 2}},
        {"half a pixel left over goes to the right and the bottom",
         kW + 1,
         kH + 1,
         1,
         false,
         {0, 0, 1}},
        {"the full screen takes the largest scale that fits, not the window's",
         1600,
         1200,
         1,
         true,
         {(1600 - 3 * kW) / 2, (1200 - 3 * kH) / 2, 3}},
        {"the full screen at 1920 x 1080: its height allows 4",
         1920,
         1080,
         2,
         true,
         {(1920 - 4 * kW) / 2, (1080 - 4 * kH) / 2, 4}},
        {"a screen smaller than the frame shows it at 1, cut",
         400,
         200,
         2,
         true,
         {(400 - kW) / 2, (200 - kH) / 2, 1}},
    };
    const Framebuffer frame = numbered_frame(0);
    for (const auto& c : cases) {
        WindowPixels pixels;
        pixels.present(frame, layout::kClientArea, [] {});
        Window window(c.width, c.height);
        EXPECT_EQ(pixels.draw(window.target(), Rect{}, c.scale, c.fullscreen),
                  Rect::of(0, 0, c.width, c.height))
            << c.what;
        EXPECT_EQ(pixels.place(), c.place) << c.what;
        const Rect area = c.place.area();
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool inside =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                const std::uint32_t expected = inside ? frame.at((x - c.place.left) / c.place.scale,
                                                                 (y - c.place.top) / c.place.scale)
                                                      : kBorderColour;
                ASSERT_EQ(window.at(x, y), expected) << c.what << " at " << x << ", " << y;
            }
        }
    }
}

TEST(WindowPixels, AfterThatOnlyTheChangedPartIsDrawnAtItsPlace) {
    WindowPixels pixels;
    Window window(900, 500);  // the frame at (31, 8), scale 2
    pixels.present(numbered_frame(0), layout::kClientArea, [] {});
    pixels.draw(window.target(), layout::kClientArea, 2, false);
    window.wipe();

    const Framebuffer next = numbered_frame(0x100000);
    const Rect changed = Rect::of(100, 50, 20, 10);
    pixels.present(next, changed, [] {});
    EXPECT_EQ(pixels.draw(window.target(), changed, 2, false), Rect::of(31 + 200, 8 + 100, 40, 20));
    EXPECT_EQ(window.at(31 + 200, 8 + 100), next.at(100, 50));
    EXPECT_EQ(window.at(31 + 239, 8 + 119), next.at(119, 59));
    EXPECT_EQ(window.at(31 + 240, 8 + 100), kUntouched);
    EXPECT_EQ(window.at(31 + 199, 8 + 100), kUntouched);
    EXPECT_EQ(window.at(0, 0), kUntouched) << "the border drawn again";
}

TEST(WindowPixels, MadeAnewTheyShowTheLastFrameKeptPartByPart) {
    WindowPixels pixels;
    const Framebuffer first = numbered_frame(0);
    const Framebuffer second = numbered_frame(0x100000);
    pixels.present(first, layout::kClientArea, [] {});
    // Only this part of the second frame is presented; the rest of it is
    // never shown.
    const Rect changed = Rect::of(200, 100, 30, 40);
    pixels.present(second, changed, [] {});
    // The window's pixels are lost (a new size): all made anew.
    pixels.redraw_all();
    EXPECT_TRUE(pixels.redraw_all_pending());
    Window window(kW, kH);
    EXPECT_EQ(pixels.draw(window.target(), Rect{}, 1, false), Rect::of(0, 0, kW, kH));
    EXPECT_FALSE(pixels.redraw_all_pending());
    for (const auto& [x, y] :
         {std::pair{200, 100}, {229, 139}, {0, 0}, {199, 100}, {230, 139}, {418, 241}}) {
        const bool in_changed = x >= 200 && x < 230 && y >= 100 && y < 140;
        EXPECT_EQ(window.at(x, y), in_changed ? second.at(x, y) : first.at(x, y)) << x << ", " << y;
    }
}

// With room for a strip, the window is that many rows of the frame taller:
// the frame keeps its place and pixels, the strip stands under it at the
// frame's scale, block by block; a changed strip alone is drawn again, and on
// the full screen the two are centred together.
TEST(WindowPixels, TheStripStandsUnderTheFrameAtItsScale) {
    constexpr int kRows = 5;
    for (const int scale : {1, 3}) {
        WindowPixels pixels;
        pixels.make_room_for_strip(kRows);
        Window window(kW * scale, (kH + kRows) * scale);
        const Framebuffer frame = numbered_frame(0);
        pixels.present(frame, layout::kClientArea, [] {});
        Picture strip{kW, kRows, std::vector<Rgb>(static_cast<std::size_t>(kW * kRows), 0x123456)};
        strip.pixels[static_cast<std::size_t>(2 * kW + 7)] = 0x654321;
        pixels.keep_strip(strip);
        pixels.draw(window.target(), layout::kClientArea, scale, false);
        EXPECT_EQ(pixels.place(), (FramePlace{0, 0, scale}));
        for (const auto& [x, y] : {std::pair{0, 0}, {418, 241}, {100, 37}}) {
            EXPECT_EQ(window.at(x * scale + scale - 1, y * scale), frame.at(x, y));
        }
        EXPECT_EQ(window.at(0, kH * scale), 0x123456u);
        EXPECT_EQ(window.at(7 * scale + scale - 1, (kH + 2) * scale + scale - 1), 0x654321u);
        EXPECT_EQ(window.at(8 * scale, (kH + 2) * scale), 0x123456u);

        window.wipe();
        strip.pixels[static_cast<std::size_t>(2 * kW + 7)] = 0x123456;
        pixels.keep_strip(strip);
        const Rect drawn = pixels.draw(window.target(), {}, scale, false);
        EXPECT_EQ(drawn, Rect::of(0, kH * scale, kW * scale, kRows * scale));
        EXPECT_EQ(window.at(7 * scale, (kH + 2) * scale), 0x123456u);
        EXPECT_EQ(window.at(0, 0), kUntouched) << "the frame drawn again";
        // The same strip again: nothing to draw.
        pixels.keep_strip(strip);
        EXPECT_TRUE(pixels.draw(window.target(), {}, scale, false).empty());
    }
    // A full screen of 1000 x 800 holds 419 x 264 at scale 2 (3 would need
    // 792 rows and 1257 columns), centred: (81, 136) for the frame.
    WindowPixels pixels;
    pixels.make_room_for_strip(22);
    Window screen(1000, 800);
    pixels.present(numbered_frame(0), layout::kClientArea, [] {});
    pixels.keep_strip(Picture{kW, 22, std::vector<Rgb>(static_cast<std::size_t>(kW * 22), 1)});
    pixels.draw(screen.target(), layout::kClientArea, 1, true);
    EXPECT_EQ(pixels.place(), (FramePlace{81, 136, 2}));
    EXPECT_EQ(screen.at(81, 136 + kH * 2), 1u);
    EXPECT_EQ(screen.at(81, 136 + (kH + 22) * 2), kBorderColour);
    EXPECT_EQ(screen.at(81, 135), kBorderColour);
}

// A press on the window finds the strip's column under it where the strip
// shows its timeline (its rows 0 to 9, above its text), at the strip's place
// and scale; elsewhere, and with no strip, none.
TEST(WindowPixels, APressOnTheStripsTimelineFindsItsColumn) {
    WindowPixels pixels;
    pixels.make_room_for_strip(kStripRows);
    Window screen(1000, 800);
    EXPECT_EQ(pixels.strip_column_at(500, 700), std::nullopt) << "nothing shown yet";
    pixels.present(numbered_frame(0), layout::kClientArea, [] {});
    pixels.keep_strip(
        Picture{kW, kStripRows, std::vector<Rgb>(static_cast<std::size_t>(kW * kStripRows), 1)});
    pixels.draw(screen.target(), layout::kClientArea, 1, true);
    // The frame at (81, 136), scale 2: the strip from row 136 + 484 = 620.
    ASSERT_EQ(pixels.place(), (FramePlace{81, 136, 2}));
    const std::vector<std::tuple<int, int, std::optional<int>>> cases{
        {81, 620, 0},         {82, 621, 0},        {83, 639, 1},
        {81 + 837, 630, 418}, {81 + 838, 630, {}}, {80, 630, {}},
        {300, 619, {}},       {300, 640, {}},      {300, 620 + 2 * kStripRows, {}}};
    for (const auto& [x, y, column] : cases) {
        EXPECT_EQ(pixels.strip_column_at(x, y), column) << x << ", " << y;
    }
    WindowPixels no_strip;
    no_strip.present(numbered_frame(0), layout::kClientArea, [] {});
    no_strip.draw(screen.target(), layout::kClientArea, 1, true);
    EXPECT_EQ(no_strip.strip_column_at(300, 620), std::nullopt);
}

}  // namespace
}  // namespace bomo
