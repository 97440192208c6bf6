/*
 * Chooses the whole-number scale and the centred place of the frame from an argument, a dpi or an
 * area's size.
 */
#include "scene/frame_scale.h"

#include <algorithm>

#include "scene/layout.h"

namespace bomo {

std::optional<int> scale_argument(std::string_view text) {
    // One digit.
    if (text.size() != 1 || text[0] < '0' + kSmallestScale || text[0] > '0' + kLargestScale) {
        return std::nullopt;
    }
    return text[0] - '0';
}

int scale_for_dpi(int dpi) {
    // 144 dpi gives 1, 192 gives 2, and 1000 gives 10, which is clamped to 8.
    return std::clamp(dpi / 96, kSmallestScale, kLargestScale);
}

int largest_scale_within(int width, int height) {
    // For a 1280 x 720 area, 1280/419 is 3 and 720/242 is 2, so the result is 2.
    return std::max(kSmallestScale,
                    std::min(width / layout::kClientWidth, height / layout::kClientHeight));
}

Rect FramePlace::area() const {
    return Rect::of(left, top, layout::kClientWidth * scale, layout::kClientHeight * scale);
}

FramePlace centred_place(int width, int height, int scale) {
    return {(width - layout::kClientWidth * scale) / 2,
            (height - layout::kClientHeight * scale) / 2, scale};
}

}  // namespace bomo
