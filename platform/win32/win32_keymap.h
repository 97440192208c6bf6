#pragma once

#include <cstdint>

namespace bomo {

// The game's number of a key from the virtual-key code of a WM_KEYDOWN or
// WM_KEYUP (or their WM_SYS* forms): Windows gives the classic numbers
// itself (arrows 37 to 40, letters 65 to 90, ...); 0 for a code outside
// 1..254.
std::int16_t virtual_key(unsigned long code);

// The modifier keys (as shift_mask packs them) as they stood when the
// message being handled was posted (GetKeyState).
std::int16_t shift_mask_now();

}  // namespace bomo
