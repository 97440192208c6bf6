#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "input/game_event.h"

namespace bomo::tools {

// One line of a replay script: an event of the game (tick, tick N, down,
// up), run `times` times, or one of the replay's own commands.
struct EventCommand {
    GameEvent event;
    long times = 1;
};
struct SetCommand {
    std::size_t field = 0;  // index into the fields in declared order
    double value = 0;
};
struct StateCommand {};
struct ShotCommand {
    std::string path;
};
using Command = std::variant<EventCommand, SetCommand, StateCommand, ShotCommand>;

// A parsed line: nothing for blank and comment lines, or a command, or the
// reason the line is malformed.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

ParsedLine parse_command(std::string_view line);

}  // namespace bomo::tools
