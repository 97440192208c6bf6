#pragma once

#include <cstdint>

namespace bomo {

// One event of a game, whoever hands it on: a window's key or close
// request, a record's tick or key, a replay script's command. Keys are in
// the game's terms: classic virtual key numbers, and the shift state as
// 1 shift + 2 control + 4 alt (shift_mask). A window never hands on a tick
// (the event flow makes its own), and a record holds no close. A go_to is
// the viewer's alone: a window asks a watched record for a point of its own
// choosing (the page's timeline, say), and a strip_press is a press on a
// desktop's strip of watching, at a column of its timeline; the rules never
// get either, and a record holds neither.
struct GameEvent {
    enum class Kind { tick, key_down, key_up, close, go_to, strip_press };
    Kind kind = Kind::tick;
    std::int16_t key_code = 0;
    std::int16_t shift = 0;
    // For a go_to: the point asked for, in ticks from the record's start;
    // for a strip_press: the strip's column pressed.
    std::uint32_t point = 0;
    bool operator==(const GameEvent&) const = default;

    static constexpr GameEvent tick() { return {Kind::tick, 0, 0}; }
    static constexpr GameEvent close() { return {Kind::close, 0, 0}; }
    static constexpr GameEvent down(std::int16_t key_code, std::int16_t shift) {
        return {Kind::key_down, key_code, shift};
    }
    static constexpr GameEvent up(std::int16_t key_code, std::int16_t shift) {
        return {Kind::key_up, key_code, shift};
    }
    static constexpr GameEvent go_to(std::uint32_t point) { return {Kind::go_to, 0, 0, point}; }
    static constexpr GameEvent strip_press(std::uint32_t column) {
        return {Kind::strip_press, 0, 0, column};
    }
    bool is_key() const { return kind == Kind::key_down || kind == Kind::key_up; }
};

}  // namespace bomo
