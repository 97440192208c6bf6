#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bomo {

// What a watched record holds, known before it shows: learnt by playing it
// once. The record's events fall into steps, each a tick and the key events
// that follow it up to the next tick, as watching plays them at once. Point
// 0 is the game loaded, with the key events before the first tick; point N
// is after the N-th step, the frame that watching shows from its tick to the
// next. Times are the ticks' own: 64 a second.
struct WatchTimeline {
    // The keys of play held down, as bits of `held`.
    static constexpr std::uint8_t kLeft = 1;
    static constexpr std::uint8_t kRight = 2;
    static constexpr std::uint8_t kPunch = 4;  // Z
    static constexpr std::uint8_t kKick = 8;   // X
    static constexpr int kTicksPerSecond = 64;

    // The number of steps (of ticks): the last point.
    std::size_t length = 0;
    // At each point, 0 to length: the score, and the keys held down.
    std::vector<double> score;
    std::vector<std::uint8_t> held;
    // The points just before a step that scored: from each, the next step
    // is the strike whose dummy drops (or the tick of a drop).
    std::vector<std::size_t> drops;
    // Whether the game ended ("GAME OVER") rather than the record stopping.
    bool game_ended = false;

    double final_score() const { return score.empty() ? 0 : score.back(); }
    // The drop before the point and the one after it (the point itself when
    // there is none).
    std::size_t drop_before(std::size_t point) const;
    std::size_t drop_after(std::size_t point) const;
};

// The key bit of a key code (0 for a key that does not play).
std::uint8_t held_key_bit(std::int16_t code);

// A time as minutes and seconds, "m:ss", from a number of ticks.
std::string minutes_seconds(std::size_t ticks);

// A moment of a record as a person gives it: a number of ticks ("1920"), or
// minutes and seconds ("0:30", 64 ticks a second); nothing for any other
// text. A moment too large for any record is the largest there is.
std::optional<std::size_t> moment_ticks(std::string_view text);

}  // namespace bomo
