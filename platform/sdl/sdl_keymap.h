#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

#include "input/held_keys.h"

namespace bomo {

// The classic virtual-key number of a key: arrows 37 to 40, letters 65 to 90
// (upper case), digits 48 to 57, space 32, return 13, escape 27, shift 16,
// control 17, alt 18, and the other keys that have a classic number; 0 for a
// key that has none. A letter or digit the layout does not produce (a
// non-Latin layout) takes the number of the key at the same place on a US
// keyboard.
std::int16_t virtual_key(SDL_Keycode key, SDL_Scancode scancode);

// The state of SDL's modifier keys in the game's terms (shift_mask).
std::int16_t shift_mask(Uint16 modifiers);

}  // namespace bomo
