#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What the player bot sees of the game: the window's client area as pixels,
// and the figures found in it by their colours alone.
namespace bomo::bot {

using Rgb = std::uint32_t;  // 0xRRGGBB

inline constexpr int kWidth = 419;
inline constexpr int kHeight = 242;

struct Frame {
    int width = kWidth;
    int height = kHeight;
    std::vector<Rgb> pixels;  // row by row from the top

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Frame&) const = default;
};

// The figures of one frame, in whole pixels of the client area.
struct Sighting {
    bool floor = false;  // the olive floor is drawn: the window shows the game
    bool text = false;   // something is inked in the score line's corner
    // The nose's red tip: its column is the dummy's left edge, and the nose
    // band's top edge lies 6 rows above the tip's top.
    std::optional<int> nose_left;
    std::optional<int> nose_top;
    // The player: the leftmost black pixel at the height of the figures, left
    // of the dummy.
    std::optional<int> player_left;
    // The leftmost column holding one of the dummy's wood tones.
    std::optional<int> wood_left;
};

Sighting look(const Frame& frame);

// True for the colours of the dummy's and the nose's wood (neither black,
// white nor the nose's pure red).
bool is_wood(Rgb colour);

// The score line's corner: the part of the client area that the line of
// text at (0, 0) covers, with room for a larger font.
inline constexpr int kTextBoxWidth = 100;
inline constexpr int kTextBoxHeight = 20;

}  // namespace bomo::bot
