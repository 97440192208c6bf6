/*
 * Builds field-assignment events by looking a field up by name, and turns events into bomo-replay
 * text. replay_line gives the one command for an event, and replay_script joins those commands
 * into a script, folding each run of consecutive ticks into a single command.
 */
#include "tests/storm/storm_event.h"

#include <stdexcept>

#include "game/game_state.h"
#include "record/record_lines.h"
#include "record/record_writer.h"

namespace bomo::storm {

Event Event::set(std::string_view name, double value) {
    // The first field whose name matches wins. An unknown name throws std::invalid_argument, so no
    // set event ever carries a field that was not found.
    for (std::size_t i = 0; i < kGameStateFields.size(); ++i) {
        if (kGameStateFields[i].name == name) {
            return {Kind::set, 0, 0, static_cast<std::uint8_t>(i), value};
        }
    }
    throw std::invalid_argument("no field " + std::string(name));
}

std::string replay_line(const Event& event) {
    auto key = [&](const char* verb) {
        std::string line = verb;
        line += ' ' + std::to_string(event.code);
        // A zero shift is left out: down(88) gives "down 88", while down(88, 1) gives "down 88 1".
        if (event.shift != 0) {
            line += ' ' + std::to_string(event.shift);
        }
        return line;
    };
    switch (event.kind) {
        case Event::Kind::tick:
            return "tick";
        case Event::Kind::down:
            return key("down");
        case Event::Kind::up:
            return key("up");
        case Event::Kind::set:
            // at() throws std::out_of_range when the field index is past the end of the table.
            return "set " + std::string(kGameStateFields.at(event.field).name) + ' ' +
                   record_number(event.value);
    }
    // Reached only for a kind value outside the four enumerators.
    return {};
}

std::string replay_script(std::span<const Event> events) {
    std::string script;
    for (std::size_t i = 0; i < events.size();) {
        if (events[i].kind == Event::Kind::tick) {
            std::size_t run = 0;
            // The run is consumed in full. For example, tick, tick, tick, down 37 gives "tick 3"
            // and then "down 37", while a lone tick gives plain "tick".
            while (i < events.size() && events[i].kind == Event::Kind::tick) {
                ++run;
                ++i;
            }
            script += run == 1 ? "tick\n" : "tick " + std::to_string(run) + '\n';
        } else {
            script += replay_line(events[i]) + '\n';
            ++i;
        }
    }
    return script;
}

}  // namespace bomo::storm
