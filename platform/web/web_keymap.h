#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform.h"

// The keys of a page, in the game's terms. No browser API here: the page's
// key events (and its own controls, which send the same) arrive as the
// KeyboardEvent's code and key.
namespace bomo {

// The classic virtual-key number of a key, by its place on the keyboard
// (KeyboardEvent.code: "KeyZ" is 90 whatever letter the layout gives it):
// arrows 37 to 40, letters 65 to 90, digits 48 to 57, space 32, return 13,
// escape 27, shift 16, control 17, alt 18, and the other keys that have a
// classic number; 0 for a key that has none. A key of the number pad
// without Num Lock is the key it acts as (KeyboardEvent.key: "ArrowLeft").
std::int16_t virtual_key(std::string_view code, std::string_view key);

// The state of the modifier keys as the key handlers see it: 1 shift,
// 2 control, 4 alt, added together.
std::int16_t shift_mask(bool shift, bool control, bool alt);

// Whether the browser would scroll the page with this key (space, page up
// and down, end, home, the arrows): the game keeps those to itself.
bool scrolls_the_page(std::int16_t key_number);

// The keys held, so that every key-down is passed on (a held key's repeats
// too) and every key that went down gets exactly one key-up: at its release,
// or when the page loses the focus while it is held.
class HeldKeys {
  public:
    PlatformEvent down(std::string_view code, std::string_view key, std::int16_t shift);
    // Nothing for a key not held: its key-up was given when the focus went,
    // or it went down before the game began.
    std::optional<PlatformEvent> up(std::string_view code, std::int16_t shift);
    // A key-up for every key held, in the order they went down.
    std::vector<PlatformEvent> release_all();
    // No key is held any more, and none gets a key-up (a new game).
    void forget() { held_.clear(); }

  private:
    // The code of each key held and the number its key-down carried.
    std::vector<std::pair<std::string, std::int16_t>> held_;
    std::int16_t shift_ = 0;  // as the last key event gave it
};

}  // namespace bomo
