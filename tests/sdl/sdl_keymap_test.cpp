/*
 * Checks, case by case, the number virtual_key gives for an SDL keycode and scan code, and the
 * Shift, Control and Alt bits shift_mask builds from SDL's modifier flags. Each case is one
 * parameter of a value-parameterised googletest suite. The PrintTo overloads let a failing case
 * name its key or modifiers readably. The key cases show three things: the keycode decides for
 * letters even when a layout swaps them; a keycode with no number of its own is expected to get
 * the letter or digit at that scan code; and keys with no classic number give 0.
 */
#include "platform/sdl/sdl_keymap.h"

#include <gtest/gtest.h>

#include <ostream>

namespace bomo {
namespace {

// One expectation: the keycode the layout reports, the physical scan code, and the number
// virtual_key must return for that pair.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int number;
};

// googletest finds this overload through argument-dependent lookup. A failing parameter then
// prints as the scan code's name, the keycode in hex and the expected number, instead of raw
// bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << SDL_GetScancodeName(c.scancode) << " key 0x" << std::hex << c.key << std::dec << " -> "
         << c.number;
}

// An empty fixture that only binds the suite to KeyCase parameters.
class VirtualKey : public testing::TestWithParam<KeyCase> {};

// On failure the message adds SDL's name for the keycode and its decimal value.
TEST_P(VirtualKey, HasItsClassicNumber) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(virtual_key(c.key, c.scancode), c.number)
        << "key " << SDL_GetKeyName(c.key) << " (" << c.key << ")";
}

// The cases are grouped by the rule each pins down. Left and right Shift, Control and Alt share
// one number, and so do Return and keypad Enter. Changing a number here changes what the rest of
// the program is expected to receive for that key.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKey,
    testing::Values(
        // The game's own keys.
        KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, 37}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, 38},
        KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        KeyCase{SDLK_x, SDL_SCANCODE_X, 88}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 90},
        // Letters as upper case, whatever the case typed.
        KeyCase{SDLK_a, SDL_SCANCODE_A, 65}, KeyCase{SDLK_m, SDL_SCANCODE_M, 77},
        // A layout that swaps Y and Z: the letter counts, not the place.
        KeyCase{SDLK_z, SDL_SCANCODE_Y, 90}, KeyCase{SDLK_y, SDL_SCANCODE_Z, 89},
        // Digits of the main block.
        KeyCase{SDLK_0, SDL_SCANCODE_0, 48}, KeyCase{SDLK_5, SDL_SCANCODE_5, 53},
        KeyCase{SDLK_9, SDL_SCANCODE_9, 57},
        // Keys with a fixed classic number.
        KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, 32}, KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, 9},
        KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16}, KeyCase{SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17}, KeyCase{SDLK_LALT, SDL_SCANCODE_LALT, 18},
        KeyCase{SDLK_RALT, SDL_SCANCODE_RALT, 18}, KeyCase{SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
        KeyCase{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
        KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        KeyCase{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, KeyCase{SDLK_END, SDL_SCANCODE_END, 35},
        KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, 36}, KeyCase{SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        KeyCase{SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
        KeyCase{SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
        KeyCase{SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
        // Function keys and the keypad.
        KeyCase{SDLK_F1, SDL_SCANCODE_F1, 112}, KeyCase{SDLK_F10, SDL_SCANCODE_F10, 121},
        KeyCase{SDLK_F12, SDL_SCANCODE_F12, 123}, KeyCase{SDLK_F13, SDL_SCANCODE_F13, 124},
        KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, 96}, KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        KeyCase{SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
        KeyCase{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        KeyCase{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
        KeyCase{SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
        KeyCase{SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
        KeyCase{SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
        KeyCase{SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
        // Punctuation of a US keyboard.
        KeyCase{SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        KeyCase{SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        KeyCase{SDLK_COMMA, SDL_SCANCODE_COMMA, 188}, KeyCase{SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        KeyCase{SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
        KeyCase{SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
        KeyCase{SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        KeyCase{SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
        KeyCase{SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
        KeyCase{SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
        KeyCase{SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        // A Cyrillic letter on the A key, a French digit-row key: the number
        // of the key at that place.
        KeyCase{0x0444, SDL_SCANCODE_A, 65}, KeyCase{SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
        // Keys with no classic number.
        KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
        KeyCase{SDLK_BRIGHTNESSUP, SDL_SCANCODE_BRIGHTNESSUP, 0},
        KeyCase{0x00E4, SDL_SCANCODE_APOSTROPHE, 0}));

// SDL modifier flags and the mask expected from them: 1 for Shift, 2 for Control and 4 for Alt,
// added together.
struct ModifierCase {
    Uint16 modifiers;
    int shift;
};

// Prints the flags in hex, so combined flags stay readable when a case fails.
void PrintTo(const ModifierCase& c, std::ostream* out) {
    *out << "modifiers 0x" << std::hex << c.modifiers << std::dec << " -> " << c.shift;
}

// An empty fixture for the ModifierCase parameters.
class ShiftMask : public testing::TestWithParam<ModifierCase> {};

// Either side of a modifier sets the same bit. For example, left Shift with right Control gives 1
// + 2 = 3, and all three modifiers give 7.
TEST_P(ShiftMask, AddsShiftControlAndAlt) {
    EXPECT_EQ(shift_mask(GetParam().modifiers), GetParam().shift)
        << "modifiers 0x" << std::hex << GetParam().modifiers;
}

// The last cases show that the Num, Caps and Scroll lock states, the GUI keys and Mode add
// nothing. Caps Lock together with right Shift still gives just 1.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ShiftMask,
    testing::Values(ModifierCase{KMOD_NONE, 0}, ModifierCase{KMOD_LSHIFT, 1},
                    ModifierCase{KMOD_RSHIFT, 1}, ModifierCase{KMOD_LCTRL, 2},
                    ModifierCase{KMOD_RCTRL, 2}, ModifierCase{KMOD_LALT, 4},
                    ModifierCase{KMOD_RALT, 4}, ModifierCase{KMOD_LSHIFT | KMOD_RCTRL, 3},
                    ModifierCase{KMOD_LSHIFT | KMOD_LALT, 5}, ModifierCase{KMOD_CTRL | KMOD_ALT, 6},
                    ModifierCase{KMOD_SHIFT | KMOD_CTRL | KMOD_ALT, 7},
                    // Lock states and the logo keys are no part of Shift.
                    ModifierCase{KMOD_NUM | KMOD_CAPS | KMOD_SCROLL, 0}, ModifierCase{KMOD_GUI, 0},
                    ModifierCase{KMOD_MODE, 0}, ModifierCase{KMOD_CAPS | KMOD_RSHIFT, 1}));

}  // namespace
}  // namespace bomo
