#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// UTF-8 read a character at a time and written back, for the names and the
// arguments that come in as bytes.
namespace bomo {

struct Utf8Character {
    char32_t code = 0;
    // Its bytes in the text.
    std::size_t length = 0;
};

// The character whose well-formed sequence starts `text`; nothing for a
// malformed one (a stray or missing continuation byte, an overlong form, a
// surrogate, past U+10FFFF, cut short) or an empty text.
std::optional<Utf8Character> first_character(std::string_view text);

void append_utf8(std::string& out, char32_t code);

}  // namespace bomo
