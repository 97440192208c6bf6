/*
 * Builds a white box of each slot's layout size with a one-pixel outline in a colour per slot, for
 * use without the stored pictures.
 */
#include <array>

#include "scene/pictures.h"

namespace bomo {

PictureSet placeholder_pictures() {
    static constexpr std::array<Rgb, kSlotCount> kOutline{
        0xFF0000, 0x0000FF, 0x00A0A0, 0x008000, 0x000000, 0xA000A0, 0xA06000, 0x606060, 0x808000};
    PictureSet set;
    for (const auto& s : layout::kSlots) {
        Picture pic{s.width, s.height,
                    std::vector<Rgb>(static_cast<std::size_t>(s.width * s.height), kWhite)};
        // kOutline is indexed by the Slot value, so kao, which is first and frontmost, gets
        // 0xFF0000.
        const Rgb outline = kOutline[static_cast<std::size_t>(s.slot)];
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                // Only the outermost row and column on each side are recoloured; the inside stays
                // kWhite.
                if (x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1) {
                    pic.pixels[static_cast<std::size_t>(y * s.width + x)] = outline;
                }
            }
        }
        set[static_cast<std::size_t>(s.slot)] = std::move(pic);
    }
    return set;
}

}  // namespace bomo
