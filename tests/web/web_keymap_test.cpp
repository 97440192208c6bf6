// The page's keys in the game's terms: KeyboardEvent.code to the classic key
// numbers.
#include "platform/web/web_keymap.h"

#include <gtest/gtest.h>

namespace bomo {
namespace {

struct KeyCase {
    const char* code;
    const char* key;
    std::int16_t number;
};

TEST(WebKeymap, ClassicNumbersByPlaceOnTheKeyboard) {
    const KeyCase cases[] = {
        // The game's own keys.
        {"ArrowLeft", "ArrowLeft", 37},
        {"ArrowRight", "ArrowRight", 39},
        {"KeyX", "x", 88},
        {"KeyZ", "z", 90},
        // The place counts, not the letter the layout gives it (a German
        // keyboard has Y where Z is, a French one W).
        {"KeyZ", "y", 90},
        {"KeyZ", "w", 90},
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
        {"Keya", "a", 0},
        {"Digit10", "", 0},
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
