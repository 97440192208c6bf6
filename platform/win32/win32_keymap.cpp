#include "win32_keymap.h"

#include <windows.h>

namespace bomo {

std::int16_t virtual_key(unsigned long code) {
    return code >= 1 && code <= 254 ? static_cast<std::int16_t>(code) : 0;
}

std::int16_t shift_mask(bool shift, bool control, bool alt) {
    return static_cast<std::int16_t>((shift ? 1 : 0) + (control ? 2 : 0) + (alt ? 4 : 0));
}

std::int16_t shift_mask_now() {
    const auto down = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return shift_mask(down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU));
}

}  // namespace bomo
