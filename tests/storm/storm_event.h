#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace bomo::storm {

// One event delivered to the rules: a tick, a key-down, a key-up, or (only
// where a test places the figures itself) an assignment to a field.
struct Event {
    enum class Kind : std::uint8_t { tick, down, up, set };
    Kind kind = Kind::tick;
    std::int16_t code = 0;
    std::int16_t shift = 0;
    std::uint8_t field = 0;  // index into kGameStateFields
    double value = 0;

    static Event tick() { return {}; }
    static Event down(std::int16_t code, std::int16_t shift = 0) {
        return {Kind::down, code, shift, 0, 0};
    }
    static Event up(std::int16_t code, std::int16_t shift = 0) {
        return {Kind::up, code, shift, 0, 0};
    }
    // An assignment to the field called `name` (which must exist).
    static Event set(std::string_view name, double value);

    bool operator==(const Event&) const = default;
};

// The event as one line of a bomo-replay script: "tick", "down 88 1",
// "set hito_x 31.8".
std::string replay_line(const Event& event);

// The events as a bomo-replay script, one command a line, runs of ticks
// written as "tick N".
std::string replay_script(std::span<const Event> events);

}  // namespace bomo::storm
