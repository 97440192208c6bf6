#pragma once

#include <cstdint>
#include <string_view>

// The keys of a page, in the game's terms. No browser API here: the page's
// key events (and its own controls, which send the same) arrive as the
// KeyboardEvent's code and key.
namespace bomo {

// The classic virtual-key number of a key, known as the desktops know it: by
// what its layout prints on it (KeyboardEvent.key, "z" is 90 on whichever
// key the layout puts it, upper or lower case); the digit row is digits;
// where the key shows no letter, digit or sign of ours (a non-Latin layout,
// a dead key), by its place (KeyboardEvent.code, the US key there): arrows 37 to
// 40, letters 65 to 90, digits 48 to 57, space 32, return 13, escape 27,
// shift 16, control 17, alt 18, and the other keys that have a classic
// number; 0 for a key that has none. A key of the number pad is a digit key
// of its own (96 to 105), or without Num Lock the key it acts as
// (KeyboardEvent.key: "ArrowLeft").
std::int16_t virtual_key(std::string_view code, std::string_view key);

// Whether the browser would scroll the page with this key (space, page up
// and down, end, home, the arrows): the game keeps those to itself.
bool scrolls_the_page(std::int16_t key_number);

}  // namespace bomo
