/*
 * Parses a whole decimal number within given bounds, or gives nothing.
 */
#include "board/whole_number.h"

#include <charconv>

namespace bomo::board {

std::optional<std::int64_t> whole_number(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test refuses one kind of text: "12a" stops early, "+5" and " 5" do not parse, and
    // digits beyond int64 fail.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace bomo::board
