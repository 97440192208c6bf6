/*
 * Translates between the names a player writes for keys and the game's key numbers, in both
 * directions. key_number tries, in turn, a single letter or digit, the word names of kNamed (case
 * ignored through same_words), then F1 to F24 and Num0 to Num9 through numbered. key_name checks
 * the same groups in another order and falls back to "key N". Every name it gives, except that
 * fallback, reads back through key_number to the same number.
 */
#include "input/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace bomo {

namespace {

// One spelling of a key; a key with two spellings has two entries.
struct NamedKey {
    std::string_view name;
    std::int16_t number;
};

// The keys with a word for a name; the first of two names for one key is
// the one key_name gives.
constexpr std::array<NamedKey, 44> kNamed{{
    {"Backspace", 8},      {"Tab", 9},         {"Return", 13},       {"Enter", 13},
    {"Shift", 16},         {"Control", 17},    {"Alt", 18},          {"Pause", 19},
    {"CapsLock", 20},      {"Escape", 27},     {"Esc", 27},          {"Space", 32},
    {"PageUp", 33},        {"PageDown", 34},   {"End", 35},          {"Home", 36},
    {"Left", 37},          {"Up", 38},         {"Right", 39},        {"Down", 40},
    {"Insert", 45},        {"Delete", 46},     {"NumMultiply", 106}, {"NumPlus", 107},
    {"NumMinus", 109},     {"NumPeriod", 110}, {"NumDivide", 111},   {"Semicolon", 186},
    {"Equals", 187},       {"Comma", 188},     {"Minus", 189},       {"Period", 190},
    {"Slash", 191},        {"Backquote", 192}, {"BracketLeft", 219}, {"Backslash", 220},
    {"BracketRight", 221}, {"Quote", 222},     {"NumLock", 144},     {"ScrollLock", 145},
    {"PrintScreen", 44},   {"Menu", 93},       {"Meta", 91},         {"MetaRight", 92},
}};

// Case-blind comparison of whole words: the lengths must match first, so "Esc" never matches the
// start of "Escape". Each byte goes through unsigned char so tolower never gets a negative value
// for bytes above 127.
bool same_words(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The whole number 1 to 24 after a prefix ("F12"), or nothing.
std::optional<int> numbered(std::string_view name, std::string_view prefix, int last) {
    // Only one or two characters may follow the prefix, so a bare "F" and "F123" fail here before
    // any digit is read.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 ||
        !same_words(name.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    // A leading zero is refused when another digit follows: "F05" fails, while "F0" and "Num0"
    // pass as 0 and leave their range to `last` and the caller.
    if (name[prefix.size()] == '0' && name.size() > prefix.size() + 1) {
        return std::nullopt;
    }
    return value <= last ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<std::int16_t> key_number(std::string_view name) {
    // A single letter is read in either case and reaches the game as its capital's character code:
    // "j" and "J" both give 74 ('J'), and "7" gives 55.
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return static_cast<std::int16_t>(c);
        }
    }
    for (const auto& named : kNamed) {
        if (same_words(named.name, name)) {
            return named.number;
        }
    }
    // F keys run from 112: "F1" gives 111 + 1 = 112 and "F24" gives 135. "F0" reads as 0 and is
    // refused by the check on *f.
    if (const auto f = numbered(name, "F", 24); f && *f >= 1) {
        return static_cast<std::int16_t>(111 + *f);
    }
    // The size check keeps the number pad to one digit: "Num4" gives 96 + 4 = 100. Names such as
    // "NumPlus" were already matched in kNamed.
    if (const auto pad = numbered(name, "Num", 9); pad && name.size() == 4) {
        return static_cast<std::int16_t>(96 + *pad);
    }
    return std::nullopt;
}

std::string key_name(std::int16_t number) {
    // Letters and digits come first, so their numbers print as the character itself (65 as "A"),
    // the reverse of key_number's first step.
    if ((number >= 'A' && number <= 'Z') || (number >= '0' && number <= '9')) {
        return std::string(1, static_cast<char>(number));
    }
    if (number >= 112 && number <= 135) {
        return "F" + std::to_string(number - 111);
    }
    if (number >= 96 && number <= 105) {
        return "Num" + std::to_string(number - 96);
    }
    // The first entry for a number wins, which is why 13 prints as "Return" and 27 as "Escape".
    for (const auto& named : kNamed) {
        if (named.number == number) {
            return std::string(named.name);
        }
    }
    return "key " + std::to_string(number);
}

}  // namespace bomo
