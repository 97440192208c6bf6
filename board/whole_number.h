#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bomo::board {

// A whole number written in decimal, the whole of `text`, from `low` to
// `high`; nothing for anything else (a sign of its own, spaces, more digits
// than fit).
std::optional<std::int64_t> whole_number(std::string_view text, std::int64_t low,
                                         std::int64_t high);

}  // namespace bomo::board
