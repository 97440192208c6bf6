#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/geometry.h"
#include "scene/text_renderer.h"

namespace bomo {

// The strip under the frame while a record is watched: as wide as the
// frame, kStripRows of its pixels high, drawn by the game itself at the
// frame's scale (the frame's own pixels stay the game's). On top, the
// timeline: the part watched, a mark at each drop and the point now; below
// it the time so far and the whole length, the score at this point and the
// final one, the keys held now (lit), and whether it plays, at which speed,
// or is paused.
inline constexpr int kStripRows = 22;

struct StripView {
    // "m:ss / m:ss"
    std::string time;
    // "SCORE 3/12"
    std::string score;
    // "WATCHING 2X" or "PAUSED 2X"
    std::string status;
    // Where the point now and each drop lie, as shares of the length (0 to 1).
    double now = 0;
    std::vector<double> drops;
    // The keys held: ←, →, Z, X.
    bool left = false;
    bool right = false;
    bool punch = false;
    bool kick = false;
};

// The strip as a picture of the frame's width and kStripRows high, its text
// in the font given (a pixel font keeps it crisp at every scale).
Picture draw_strip(const StripView& view, TextRenderer& font);

// Whether a row of the strip is one of its timeline's (the track and the
// rows about it), where a press goes to the point under it.
bool strip_timeline_row(int row);
// The point of a record of `length` ticks under a column of the strip's
// timeline, as the strip draws the point now; the start or the end beyond
// the track's ends.
std::size_t strip_point_at(int column, std::size_t length);

// The colours of the strip.
inline constexpr Rgb kStripBackground = 0x202020;
inline constexpr Rgb kStripText = 0xFFFFFF;
inline constexpr Rgb kStripTrack = 0x505050;
inline constexpr Rgb kStripWatched = 0xA0A0A0;
inline constexpr Rgb kStripMark = 0xF0B000;
inline constexpr Rgb kStripKeyOff = 0x606060;
inline constexpr Rgb kStripKeyLit = 0xF0B000;

}  // namespace bomo
