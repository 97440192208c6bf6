/*
 * Turns an SDL key press into a classic virtual-key number and SDL modifier bits into the game's
 * shift mask. virtual_key first asks from_key, which works letters, digits, keypad digits and
 * function keys out by their offset in SDL's ranges and finds every other key in kNamedKeys. Only
 * when that gives 0 does it fall back to from_scancode, which knows letters and digits by where
 * the key sits. shift_mask reduces the modifier bits to three flags for the game's own overload.
 */
#include "platform/sdl/sdl_keymap.h"

namespace bomo {

namespace {

// Several keycodes may share one number: both shift keys give 16, and all three enter keys give
// 13.
struct KeyNumber {
    SDL_Keycode key;
    std::int16_t number;
};

// Keys outside the letter, digit, keypad and function-key ranges.
constexpr KeyNumber kNamedKeys[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},
    {SDLK_CLEAR, 12},         {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},      {SDLK_RETURN2, 13},
    {SDLK_LSHIFT, 16},        {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},          {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},         {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},        {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},           {SDLK_HOME, 36},
    {SDLK_LEFT, 37},          {SDLK_UP, 38},
    {SDLK_RIGHT, 39},         {SDLK_DOWN, 40},
    {SDLK_SELECT, 41},        {SDLK_EXECUTE, 43},
    {SDLK_PRINTSCREEN, 44},   {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},        {SDLK_HELP, 47},
    {SDLK_LGUI, 91},          {SDLK_RGUI, 92},
    {SDLK_APPLICATION, 93},   {SDLK_SLEEP, 95},
    {SDLK_KP_MULTIPLY, 106},  {SDLK_KP_PLUS, 107},
    {SDLK_KP_COMMA, 108},     {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},    {SDLK_KP_DECIMAL, 110},
    {SDLK_KP_DIVIDE, 111},    {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},   {SDLK_AC_BACK, 166},
    {SDLK_AC_FORWARD, 167},   {SDLK_AC_REFRESH, 168},
    {SDLK_AC_STOP, 169},      {SDLK_AC_SEARCH, 170},
    {SDLK_AC_BOOKMARKS, 171}, {SDLK_AC_HOME, 172},
    {SDLK_MUTE, 173},         {SDLK_VOLUMEDOWN, 174},
    {SDLK_VOLUMEUP, 175},     {SDLK_AUDIONEXT, 176},
    {SDLK_AUDIOPREV, 177},    {SDLK_AUDIOSTOP, 178},
    {SDLK_AUDIOPLAY, 179},    {SDLK_MAIL, 180},
    {SDLK_MEDIASELECT, 181},  {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, 187},       {SDLK_PLUS, 187},
    {SDLK_COMMA, 188},        {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},    {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};

std::int16_t from_key(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // SDL's letter keycodes are lower case and in one run, so SDLK_c, two past SDLK_a, gives
        // 'A' + 2 = 67.
        return static_cast<std::int16_t>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<std::int16_t>('0' + (key - SDLK_0));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // Keypad 1 to 9 give 97 to 105. Keypad 0 lies outside the checked run, so it is matched on
        // its own below and gets 96.
        return static_cast<std::int16_t>(97 + (key - SDLK_KP_1));
    }
    if (key == SDLK_KP_0) {
        return 96;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // F1 to F12 give 112 to 123. F13 to F24 form a run of their own, from 124 (F13) to 135
        // (F24).
        return static_cast<std::int16_t>(112 + (key - SDLK_F1));
    }
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return static_cast<std::int16_t>(124 + (key - SDLK_F13));
    }
    // A plain scan of the table in which the first matching entry wins. A keycode that is in no
    // range and no entry gives 0.
    for (const auto& named : kNamedKeys) {
        if (named.key == key) {
            return named.number;
        }
    }
    return 0;
}

// Goes by the key's place rather than by what the layout types. The scan codes run 1 to 9 and then
// 0, so 0 is matched separately.
std::int16_t from_scancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<std::int16_t>('A' + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<std::int16_t>('1' + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return 0;
}

}  // namespace

std::int16_t virtual_key(SDL_Keycode key, SDL_Scancode scancode) {
    const std::int16_t number = from_key(key);
    // A 0 from from_key means "unknown", so the place of the key decides. A key unknown to both
    // gives 0.
    return number != 0 ? number : from_scancode(scancode);
}

std::int16_t shift_mask(Uint16 modifiers) {
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and the right key, so either side
    // counts.
    return shift_mask((modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0,
                      (modifiers & KMOD_ALT) != 0);
}

}  // namespace bomo
