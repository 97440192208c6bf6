#include "platform/web/web_keymap.h"

#include <charconv>

namespace bomo {

namespace {

struct KeyNumber {
    std::string_view name;
    std::int16_t number;
};

// KeyboardEvent.code of the keys outside the letters, digits, number pad
// digits and function keys.
constexpr KeyNumber kCodes[] = {
    {"Backspace", 8},
    {"Tab", 9},
    {"NumpadClear", 12},
    {"Enter", 13},
    {"NumpadEnter", 13},
    {"ShiftLeft", 16},
    {"ShiftRight", 16},
    {"ControlLeft", 17},
    {"ControlRight", 17},
    {"AltLeft", 18},
    {"AltRight", 18},
    {"Pause", 19},
    {"CapsLock", 20},
    {"Escape", 27},
    {"Space", 32},
    {"PageUp", 33},
    {"PageDown", 34},
    {"End", 35},
    {"Home", 36},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"Select", 41},
    {"PrintScreen", 44},
    {"Insert", 45},
    {"Delete", 46},
    {"Help", 47},
    {"MetaLeft", 91},
    {"OSLeft", 91},
    {"MetaRight", 92},
    {"OSRight", 92},
    {"ContextMenu", 93},
    {"Sleep", 95},
    {"NumpadMultiply", 106},
    {"NumpadAdd", 107},
    {"NumpadComma", 108},
    {"NumpadSubtract", 109},
    {"NumpadDecimal", 110},
    {"NumpadDivide", 111},
    {"NumLock", 144},
    {"ScrollLock", 145},
    {"BrowserBack", 166},
    {"BrowserForward", 167},
    {"BrowserRefresh", 168},
    {"BrowserStop", 169},
    {"BrowserSearch", 170},
    {"BrowserFavorites", 171},
    {"BrowserHome", 172},
    {"AudioVolumeMute", 173},
    {"AudioVolumeDown", 174},
    {"AudioVolumeUp", 175},
    {"MediaTrackNext", 176},
    {"MediaTrackPrevious", 177},
    {"MediaStop", 178},
    {"MediaPlayPause", 179},
    {"LaunchMail", 180},
    {"MediaSelect", 181},
    {"Semicolon", 186},
    {"Equal", 187},
    {"Comma", 188},
    {"Minus", 189},
    {"Period", 190},
    {"Slash", 191},
    {"Backquote", 192},
    {"BracketLeft", 219},
    {"Backslash", 220},
    {"BracketRight", 221},
    {"Quote", 222},
    {"IntlBackslash", 226},
};

// KeyboardEvent.key of the signs that have a classic number, whichever key
// of the layout gives them.
constexpr KeyNumber kSigns[] = {
    {" ", 32},  {";", 186}, {"=", 187}, {"+", 187},  {",", 188}, {"-", 189}, {".", 190},
    {"/", 191}, {"`", 192}, {"[", 219}, {"\\", 220}, {"]", 221}, {"'", 222},
};

// KeyboardEvent.key of what the number pad's keys act as without Num Lock.
constexpr KeyNumber kNumberPadKeys[] = {
    {"Insert", 45},    {"End", 35},    {"ArrowDown", 40},  {"PageDown", 34},
    {"ArrowLeft", 37}, {"Clear", 12},  {"ArrowRight", 39}, {"Home", 36},
    {"ArrowUp", 38},   {"PageUp", 33}, {"Delete", 46},
};

std::int16_t look_up(const auto& table, std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            return entry.number;
        }
    }
    return 0;
}

// The number after a prefix: "F12" with "F" gives 12; -1 when there is none.
int numbered(std::string_view code, std::string_view prefix) {
    if (!code.starts_with(prefix) || code.size() == prefix.size()) {
        return -1;
    }
    int number = -1;
    const char* first = code.data() + prefix.size();
    const char* last = code.data() + code.size();
    const auto result = std::from_chars(first, last, number);
    if (result.ec != std::errc{} || result.ptr != last || (*first == '0' && last - first > 1)) {
        return -1;
    }
    return number;
}

}  // namespace

std::int16_t virtual_key(std::string_view code, std::string_view key) {
    if (code.starts_with("Numpad")) {
        if (const std::int16_t acting = look_up(kNumberPadKeys, key); acting != 0) {
            return acting;
        }
        if (const int digit = numbered(code, "Numpad"); digit >= 0 && digit <= 9) {
            return static_cast<std::int16_t>(96 + digit);
        }
        return look_up(kCodes, code);
    }
    // The digit row is digits, whatever signs a layout puts first on it (the
    // French one does).
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return static_cast<std::int16_t>(code[5]);
    }
    // What is printed on the key: the letter, digit or sign its layout gives.
    if (key.size() == 1) {
        const char printed = key[0];
        if (printed >= 'a' && printed <= 'z') {
            return static_cast<std::int16_t>(printed - 'a' + 'A');
        }
        if ((printed >= 'A' && printed <= 'Z') || (printed >= '0' && printed <= '9')) {
            return printed;
        }
        if (const std::int16_t sign = look_up(kSigns, key); sign != 0) {
            return sign;
        }
    }
    // No letter, digit or sign of ours on it (a non-Latin layout, a dead
    // key): the US key at the same place.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<std::int16_t>(code[3]);
    }
    if (const int function = numbered(code, "F"); function >= 1 && function <= 24) {
        return static_cast<std::int16_t>(111 + function);
    }
    return look_up(kCodes, code);
}

bool scrolls_the_page(std::int16_t key_number) {
    return key_number >= 32 && key_number <= 40;
}

}  // namespace bomo
