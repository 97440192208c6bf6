/*
 * Turns Windows key messages into the game's key numbers and modifier mask.
 */
#include "platform/win32/win32_keymap.h"

#include <windows.h>

#include "input/held_keys.h"

namespace bomo {

std::int16_t virtual_key(unsigned long code) {
    return code >= 1 && code <= 254 ? static_cast<std::int16_t>(code) : 0;
}

std::int16_t shift_mask_now() {
    // The high bit of GetKeyState means held down.
    const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return shift_mask(down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU));
}

}  // namespace bomo
