/*
 * Maps each picture slot, and the window icon, to the bytes linked into the program. The
 * BOMO_STORED macro declares, without defining, an array and its size for each stored file.
 * stored_gif returns a span over the pair that a slot names, and stored_icon returns the icon's
 * pair.
 */
#include "assets/stored_pictures.h"

#include <cstddef>

namespace bomo {

namespace stored_bytes {
#define BOMO_STORED(name)             \
    extern const std::uint8_t name[]; \
    extern const std::size_t name##_size;
BOMO_STORED(kao_gif)
BOMO_STORED(bomoho0_gif)
BOMO_STORED(bomoho1_gif)
BOMO_STORED(aruku0_gif)
BOMO_STORED(aruku1_gif)
BOMO_STORED(naguru_gif)
BOMO_STORED(keru_gif)
BOMO_STORED(icon_ico)
#undef BOMO_STORED
}  // namespace stored_bytes

namespace {

// Builds a span over the stored bytes in place, without copying them.
std::span<const std::uint8_t> bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

}  // namespace

std::span<const std::uint8_t> stored_gif(Slot slot) {
    using namespace stored_bytes;
    switch (slot) {
        case Slot::kao:
            return bytes(kao_gif, kao_gif_size);
        case Slot::bomo:
        case Slot::bomoho0:
            return bytes(bomoho0_gif, bomoho0_gif_size);
        case Slot::bomoho1:
            return bytes(bomoho1_gif, bomoho1_gif_size);
        case Slot::hito:
        case Slot::aruku0:
            return bytes(aruku0_gif, aruku0_gif_size);
        case Slot::aruku1:
            return bytes(aruku1_gif, aruku1_gif_size);
        case Slot::naguru:
            return bytes(naguru_gif, naguru_gif_size);
        case Slot::keru:
            return bytes(keru_gif, keru_gif_size);
    }
    // Reached for a slot value that the switch does not name; the span it returns is empty.
    return {};
}

std::span<const std::uint8_t> stored_icon() {
    return bytes(stored_bytes::icon_ico, stored_bytes::icon_ico_size);
}

}  // namespace bomo
