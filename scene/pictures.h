#pragma once

#include "scene/palette_picture.h"
#include "scene/scene.h"

namespace bomo {

// The pictures every slot holds when the window loads, decoded with the
// platform's decoder from the stored pictures built into the program.
// Throws std::runtime_error when a stored picture cannot be decoded or has
// the wrong size.
PictureSet load_pictures(const GifDecoder& decode);

// Plain stand-ins of the right sizes: an opaque white box with an outline of
// its own colour per slot. Used where the stored pictures are not wanted.
PictureSet placeholder_pictures();

}  // namespace bomo
