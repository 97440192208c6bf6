#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/scene_services.h"
#include "scene/palette_picture.h"
#include "tools/gif-encode/picture_source.h"

namespace bomo::asset_tests {

// The three palettes of the stored pictures: the figures' black on white (the
// rest of its 16 entries black), the dummy's wood and the nose's.
const std::vector<Rgb>& figure_palette();
const std::vector<Rgb>& dummy_palette();
const std::vector<Rgb>& nose_palette();
// The palette of a slot's stored picture.
const std::vector<Rgb>& palette_of(Slot slot);

// The little-endian 16-bit number at `at`.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at);

// The committed picture source of a picture ("kao", "bomoho0", ...) or of
// the icon ("icon").
tools::IndexedPicture source(const std::string& name);

// The stored picture of a slot, decoded with giflib from the bytes built
// into the program.
PalettePicture stored(Slot slot);

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

// Inclusive bounds of a set of pixels.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
    bool operator==(const Box&) const = default;
};
std::string to_string(const Box& b);
Box bounds(const std::vector<Point>& points);

// The pixels connected to `start` (4- or 8-connected) for which `inside`
// holds, within a width x height picture; empty if `start` is not inside.
std::vector<Point> component(int width, int height, Point start,
                             const std::function<bool(int, int)>& inside, bool eight);

// The pixels of a width x height picture for which `pick` holds.
std::vector<Point> where(int width, int height, const std::function<bool(int, int)>& pick);

}  // namespace bomo::asset_tests
