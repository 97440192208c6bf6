/*
 * Decodes each slot's stored GIF into colours and checks it against the layout's size before
 * filing it under its Slot index.
 */
#include <stdexcept>
#include <string>

#include "assets/stored_pictures.h"
#include "scene/pictures.h"

namespace bomo {

Picture PalettePicture::to_picture() const {
    Picture pic{width, height, {}};
    pic.pixels.reserve(indexes.size());
    for (std::uint8_t i : indexes)
        pic.pixels.push_back(palette[i]);
    return pic;
}

PictureSet load_pictures(const GifDecoder& decode) {
    PictureSet set;
    for (const auto& s : layout::kSlots) {
        // The first slot whose picture has the wrong size throws, and no set is returned.
        Picture pic = decode(stored_gif(s.slot)).to_picture();
        if (pic.width != s.width || pic.height != s.height)
            throw std::runtime_error("the stored picture of " + std::string(s.name) +
                                     " has the wrong size");
        set[static_cast<std::size_t>(s.slot)] = std::move(pic);
    }
    return set;
}

}  // namespace bomo
