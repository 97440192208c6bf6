#pragma once

#include "scene.h"

namespace bomo {

// The pictures every slot holds when the window loads, decoded from the
// stored pictures built into the program.
PictureSet load_pictures();

// Plain stand-ins of the right sizes: an opaque white box with an outline of
// its own colour per slot. Used where the stored pictures are not wanted.
PictureSet placeholder_pictures();

}  // namespace bomo
