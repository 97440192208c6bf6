#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace bomo::board {

inline constexpr int kNameMaxCharacters = 24;

// Why a name is refused: one line.
struct NameRefusal {
    std::string reason;
};

// A player's name as the board keeps it: valid UTF-8, put into NFC, then 1
// to 24 characters (code points), each printable (no control, format,
// unassigned or private-use character, no lone surrogate). A name of more
// than 256 bytes as sent is refused before it is read: 24 characters take
// at most 96 bytes in NFC, and none that NFC composes again takes more than
// 9 bytes decomposed (a Hangul syllable as its three letters).
std::variant<std::string, NameRefusal> board_name(std::string_view sent);

}  // namespace bomo::board
