// The page's keys in the game's terms: KeyboardEvent.key and code to the
// classic key numbers, as the desktops number the same keys.
#include "platform/web/web_keymap.h"

#include <gtest/gtest.h>

namespace bomo {
namespace {

struct KeyCase {
    const char* code;
    const char* key;
    std::int16_t number;
};

TEST(WebKeymap, ClassicNumbersOfTheKeys) {
    const KeyCase cases[] = {
        // The game's own keys.
        {"ArrowLeft", "ArrowLeft", 37},
        {"ArrowRight", "ArrowRight", 39},
        {"KeyX", "x", 88},
        {"KeyZ", "z", 90},
        {"KeyX", "X", 88},
        {"KeyA", "a", 65},
        {"ArrowUp", "ArrowUp", 38},
        {"ArrowDown", "ArrowDown", 40},
        {"Digit0", "0", 48},
        {"Digit9", "(", 57},
        {"Space", " ", 32},
        {"Enter", "Enter", 13},
        {"NumpadEnter", "Enter", 13},
        {"Escape", "Escape", 27},
        {"Backspace", "Backspace", 8},
        {"Tab", "Tab", 9},
        {"ShiftLeft", "Shift", 16},
        {"ShiftRight", "Shift", 16},
        {"ControlLeft", "Control", 17},
        {"ControlRight", "Control", 17},
        {"AltLeft", "Alt", 18},
        {"AltRight", "AltGraph", 18},
        {"PageUp", "PageUp", 33},
        {"Home", "Home", 36},
        {"Delete", "Delete", 46},
        {"MetaLeft", "Meta", 91},
        {"F1", "F1", 112},
        {"F12", "F12", 123},
        {"F24", "F24", 135},
        {"Semicolon", ";", 186},
        {"Quote", "'", 222},
        {"IntlBackslash", "<", 226},
        // The number pad: digits with Num Lock, the keys they act as without.
        {"Numpad0", "0", 96},
        {"Numpad9", "9", 105},
        {"Numpad4", "ArrowLeft", 37},
        {"Numpad6", "ArrowRight", 39},
        {"NumpadDecimal", ",", 110},
        {"NumpadDecimal", "Delete", 46},
        {"NumpadAdd", "+", 107},
        // Keys without a classic number.
        {"Lang1", "HangulMode", 0},
        {"Fn", "Fn", 0},
        {"", "Unidentified", 0},
        {"F0", "F0", 0},
        {"F25", "F25", 0},
        {"F01", "F1", 0},
        {"Key", "", 0},
        {"KeyAB", "", 0},
        {"Keya", "", 0},
        {"Digit10", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtual_key(c.code, c.key), c.number) << c.code << " / " << c.key;
    }
}

// What each layout prints on a key is the key, as on the desktops: the key
// marked Z punches wherever the layout puts it, and the key at the US Z's
// place is the letter printed on it.
TEST(WebKeymap, KeysAreKnownByWhatTheLayoutPrintsOnThem) {
    const KeyCase cases[] = {
        // French (AZERTY): A and Q, Z and W swapped, M right of L; the digit
        // row gives signs first, and is digits all the same.
        {"KeyW", "z", 90},
        {"KeyZ", "w", 87},
        {"KeyX", "x", 88},
        {"KeyQ", "a", 65},
        {"KeyA", "q", 81},
        {"Semicolon", "m", 77},
        {"KeyM", ",", 188},
        {"Digit1", "&", 49},
        {"Digit2", "\xc3\xa9", 50},
        {"Digit4", "'", 52},
        {"Digit6", "-", 54},
        {"Digit1", "1", 49},
        // German (QWERTZ): Y and Z swapped; a dead key at the left of the
        // digit row, and umlauts where the US keyboard has signs.
        {"KeyY", "z", 90},
        {"KeyZ", "y", 89},
        {"KeyY", "Z", 90},
        {"Backquote", "Dead", 192},
        {"Semicolon", "\xc3\xb6", 186},
        // Dvorak: Z right of L's US place, X on the US B, Q on the US X.
        {"Slash", "z", 90},
        {"KeyB", "x", 88},
        {"KeyZ", ";", 186},
        {"KeyX", "q", 81},
        {"KeyQ", "'", 222},
        {"KeyE", ".", 190},
        // Shifted signs are the unshifted key's number where the US layout
        // has them (the key-up of a key pairs with its key-down anyway).
        {"Semicolon", ":", 186},
        {"Equal", "+", 187},
        {"Digit1", "!", 49},
        // A layout that prints no Latin letters: the place, as SDL and
        // Windows give it.
        {"KeyZ", "\xd1\x8f", 90},
        {"KeyX", "\xd1\x87", 88},
        // AltGr's sign on a letter key: the letter key.
        {"KeyQ", "@", 81},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(virtual_key(c.code, c.key), c.number) << c.code << " / " << c.key;
    }
}

TEST(WebKeymap, ArrowsSpaceAndPageKeysWouldScroll) {
    for (std::int16_t number = 0; number < 256; ++number) {
        EXPECT_EQ(scrolls_the_page(number), number >= 32 && number <= 40) << number;
    }
}

}  // namespace
}  // namespace bomo
