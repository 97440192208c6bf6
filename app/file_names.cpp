/*
 * Converts between UTF-8 and UTF-16, and routes file opening and environment lookups through those
 * conversions so that callers always pass and receive UTF-8. On Windows a name is widened with
 * utf16_of before _wfopen or _wgetenv, and a variable's wide value comes back through utf8_of.
 * Elsewhere the narrow C calls take the UTF-8 bytes as they are.
 */
#include "app/file_names.h"

#include <cstdlib>

#include "app/utf8.h"

namespace bomo {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

#ifdef _WIN32
// wchar_t is 16 bits on Windows, so each UTF-16 unit is copied into the wide string unchanged.
std::wstring wide(const std::string& text) {
    const std::u16string units = utf16_of(text);
    return std::wstring(units.begin(), units.end());
}
#endif

}  // namespace

std::u16string utf16_of(std::string_view text) {
    std::u16string out;
    while (!text.empty()) {
        // A malformed sequence gives one replacement for its first byte.
        const auto character = first_character(text);
        const char32_t code = character ? character->code : kReplacement;
        text.remove_prefix(character ? character->length : 1);
        // A code point past the basic plane becomes a surrogate pair, e.g. 0x1F600: 0x1F600 -
        // 0x10000 = 0xF600; its top ten bits give 0xD800 + 0x3D = 0xD83D, its low ten give 0xDC00
        // + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string utf8_of(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate joins with a following low one (0xD83D, 0xDE00 back to 0x1F600), and
        // the loop skips the low unit.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = kReplacement;
        }
        append_utf8(out, code);
    }
    return out;
}

std::FILE* open_file(const std::string& name, const char* mode) {
#ifdef _WIN32
    return _wfopen(wide(name).c_str(), wide(mode).c_str());
#else
    return std::fopen(name.c_str(), mode);
#endif
}

std::optional<std::string> environment_variable(const char* name) {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(wide(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    const std::wstring text(value);
    return utf8_of(std::u16string(text.begin(), text.end()));
#else
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
#endif
}

}  // namespace bomo
