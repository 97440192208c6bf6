#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The keys a player can name, by the classic virtual-key numbers the game
// uses for them: letters and digits as they are printed on the key ("A",
// "7"), the named keys in words ("Left", "Space", "PageUp", "F5", "Num4",
// "Comma"). A letter is the key that types it on the player's layout.
namespace bomo {

// The number of a key named so (case does not matter), or nothing.
std::optional<std::int16_t> key_number(std::string_view name);

// The name of a key as key_number reads it ("Left", "A"), or "key N" for a
// number with no name.
std::string key_name(std::int16_t number);

}  // namespace bomo
