#include "frame_scale.h"

#include <algorithm>
#include <limits>

#include "layout.h"

namespace bomo {

namespace {

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole number that `text` spells in decimal digits alone (at least
// one), held at the largest int when it is larger.
std::optional<int> whole_number(std::string_view text) {
    if (text.empty() || !all_digits(text)) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(value);
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<int> scale_argument(std::string_view text) {
    const auto value = whole_number(text);
    if (!value || text.size() != 1 || *value < kSmallestScale || *value > kLargestScale) {
        return std::nullopt;
    }
    return value;
}

int scale_for_dpi(int dpi) {
    return std::clamp(dpi / 96, kSmallestScale, kLargestScale);
}

int x_desktop_scale(std::optional<std::string_view> xft_dpi,
                    std::optional<std::string_view> gdk_scale) {
    if (gdk_scale) {
        if (const auto value = whole_number(trimmed(*gdk_scale)); value && *value >= 1) {
            return std::min(*value, kLargestScale);
        }
    }
    if (xft_dpi) {
        // "192", or "144.5": the whole part decides, since a fraction of a
        // dot never reaches the next multiple of 96.
        const std::string_view text = trimmed(*xft_dpi);
        const std::size_t point = std::min(text.find('.'), text.size());
        const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
        if (const auto value = whole_number(text.substr(0, point)); value && all_digits(fraction)) {
            return scale_for_dpi(*value);
        }
    }
    return kSmallestScale;
}

int largest_scale_within(int width, int height) {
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
