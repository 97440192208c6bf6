#pragma once

#include <optional>
#include <string_view>

#include "scene/geometry.h"

// How large the finished 419 x 242 frame is shown: a whole-number scale, so
// that every pixel of the game becomes a crisp square block, and where the
// frame stands in the window or on the screen. The same on every platform.
namespace bomo {

inline constexpr int kSmallestScale = 1;
inline constexpr int kLargestScale = 8;

// Around a frame that does not fill the whole screen: a neutral grey, darker
// than the white playfield so that its edges stay visible, and none of the
// game's own colours.
inline constexpr Rgb kBorderColour = 0x808080;

// The scale a player asked for on the command line: "1" to "8"; nothing for
// any other text.
std::optional<int> scale_argument(std::string_view text);

// The scale of a desktop at `dpi` dots per inch: 96 dpi and less show the
// frame at 1, each further 96 adds one (rounded down), up to the largest.
int scale_for_dpi(int dpi);

// The largest whole-number scale at which the frame fits into an area of
// `width` x `height` pixels; 1 when not even that fits.
int largest_scale_within(int width, int height);

// Where the frame is shown: its top-left corner in the window and its scale.
struct FramePlace {
    int left = 0;
    int top = 0;
    int scale = 1;

    // The part of the window the enlarged frame covers.
    Rect area() const;
    bool operator==(const FramePlace&) const = default;
};

// The frame at `scale`, centred in an area of `width` x `height` (half a
// pixel left over goes to the right and the bottom).
FramePlace centred_place(int width, int height, int scale);

}  // namespace bomo
