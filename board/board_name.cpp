/*
 * Checks a name sent to the score board and returns it as UTF-8 in NFC normal form, or a
 * NameRefusal with a line to show. The checks run in a fixed order: a byte bound, UTF-8 validity,
 * normalization, a count of 1 to kNameMaxCharacters code points, and a printable test on each code
 * point.
 */
#include "board/board_name.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace bomo::board {

namespace {

// U8_NEXT sets c negative on an ill-formed or cut-short sequence, while still advancing i. An
// empty string counts as valid here.
bool valid_utf8(std::string_view text) {
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::variant<std::string, NameRefusal> board_name(std::string_view sent) {
    if (sent.size() > 4 * 64) {
        return NameRefusal{"the name is longer than 24 characters"};
    }
    if (!valid_utf8(sent)) {
        return NameRefusal{"the name is not UTF-8 text"};
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return NameRefusal{"names cannot be checked on this server"};
    }
    const icu::UnicodeString normal =
        nfc->normalize(icu::UnicodeString::fromUTF8(
                           icu::StringPiece(sent.data(), static_cast<std::int32_t>(sent.size()))),
                       status);
    if (U_FAILURE(status)) {
        return NameRefusal{"the name is not UTF-8 text"};
    }
    // Counted after NFC, so "e" followed by a combining acute accent composes to one character.
    const std::int32_t characters = normal.countChar32();
    if (characters == 0) {
        return NameRefusal{"the name is empty"};
    }
    if (characters > kNameMaxCharacters) {
        return NameRefusal{"the name is longer than 24 characters"};
    }
    for (std::int32_t i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) {
        const UChar32 c = normal.char32At(i);
        if (u_iscntrl(c) || !u_isprint(c)) {
            return NameRefusal{"the name holds a character that does not print"};
        }
    }
    std::string name;
    normal.toUTF8String(name);
    return name;
}

}  // namespace bomo::board
