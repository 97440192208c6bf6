#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bomo {

// A rectangle of whole pixels: [left, right) x [top, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }

    static Rect of(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    Rect intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    Rect unite(const Rect& o) const {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    bool operator==(const Rect&) const = default;
};

// Colours are 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kBlack = 0x000000;

// A picture: opaque pixels, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Picture&) const = default;
};

// One line of text as a mask of inked pixels.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;  // 1 where the text is drawn

    bool inked(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)] != 0; }
};

}  // namespace bomo
