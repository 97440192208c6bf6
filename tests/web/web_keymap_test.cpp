// The page's keys in the game's terms: KeyboardEvent.code to the classic key
// numbers, the modifier state, and one key-up for every key that went down.
#include "web_keymap.h"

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

TEST(WebKeymap, ShiftIsOneShiftTwoControlFourAlt) {
    EXPECT_EQ(shift_mask(false, false, false), 0);
    EXPECT_EQ(shift_mask(true, false, false), 1);
    EXPECT_EQ(shift_mask(false, true, false), 2);
    EXPECT_EQ(shift_mask(false, false, true), 4);
    EXPECT_EQ(shift_mask(true, true, false), 3);
    EXPECT_EQ(shift_mask(true, false, true), 5);
    EXPECT_EQ(shift_mask(false, true, true), 6);
    EXPECT_EQ(shift_mask(true, true, true), 7);
}

TEST(WebKeymap, ArrowsSpaceAndPageKeysWouldScroll) {
    for (std::int16_t number = 0; number < 256; ++number) {
        EXPECT_EQ(scrolls_the_page(number), number >= 32 && number <= 40) << number;
    }
}

PlatformEvent down(std::int16_t code, std::int16_t shift = 0) {
    return {PlatformEvent::Kind::key_down, code, shift};
}
PlatformEvent up(std::int16_t code, std::int16_t shift = 0) {
    return {PlatformEvent::Kind::key_up, code, shift};
}

TEST(HeldKeys, EveryKeyDownAndOneKeyUp) {
    HeldKeys keys;
    EXPECT_EQ(keys.down("ArrowRight", "ArrowRight", 0), down(39));
    // The browser's repeats of a held key are key-downs too.
    EXPECT_EQ(keys.down("ArrowRight", "ArrowRight", 0), down(39));
    EXPECT_EQ(keys.down("KeyX", "x", 1), down(88, 1));
    EXPECT_EQ(keys.up("KeyX", 1), up(88, 1));
    EXPECT_EQ(keys.up("KeyX", 1), std::nullopt);
    EXPECT_EQ(keys.up("ArrowRight", 0), up(39));
    EXPECT_EQ(keys.up("ArrowRight", 0), std::nullopt);
}

TEST(HeldKeys, AKeyUpWithoutItsKeyDownIsDropped) {
    // Pressed before the game began (or on another page).
    HeldKeys keys;
    EXPECT_EQ(keys.up("KeyZ", 0), std::nullopt);
}

TEST(HeldKeys, KeyUpCarriesTheNumberOfItsKeyDown) {
    // Num Lock changed while the key was held: its key-up still matches.
    HeldKeys keys;
    EXPECT_EQ(keys.down("Numpad4", "ArrowLeft", 0), down(37));
    EXPECT_EQ(keys.up("Numpad4", 0), up(37));
}

TEST(HeldKeys, FocusLostReleasesHeldKeysInTheOrderTheyWentDown) {
    HeldKeys keys;
    keys.down("KeyZ", "z", 0);
    keys.down("ArrowLeft", "ArrowLeft", 0);
    keys.down("ShiftLeft", "Shift", 1);
    keys.down("ArrowLeft", "ArrowLeft", 1);  // a repeat
    keys.up("KeyZ", 1);
    EXPECT_EQ(keys.release_all(), (std::vector<PlatformEvent>{up(37, 1), up(16, 1)}));
    // Their real key-ups come later and are dropped.
    EXPECT_EQ(keys.up("ArrowLeft", 0), std::nullopt);
    EXPECT_EQ(keys.up("ShiftLeft", 0), std::nullopt);
    EXPECT_TRUE(keys.release_all().empty());
}

TEST(HeldKeys, ANewGameForgetsHeldKeys) {
    HeldKeys keys;
    keys.down("ArrowRight", "ArrowRight", 0);
    keys.forget();
    EXPECT_EQ(keys.up("ArrowRight", 0), std::nullopt);
    EXPECT_TRUE(keys.release_all().empty());
}

}  // namespace
}  // namespace bomo
