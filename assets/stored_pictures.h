#pragma once

#include <cstdint>
#include <span>

#include "game/scene_services.h"

namespace bomo {

// The stored picture a slot holds when the window loads: the bytes of a
// GIF 87a file built into the program. bomo and bomoho(0) share the same
// bytes, as do hito and aruku(0).
std::span<const std::uint8_t> stored_gif(Slot slot);

// The window icon: the bytes of an icon file of one 32 x 32 image of 16
// colours, built into the program.
std::span<const std::uint8_t> stored_icon();

}  // namespace bomo
