#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bomo::tools {

// One line of a replay script.
struct TickCommand {
    long count = 1;
};
struct KeyCommand {
    bool down = true;
    std::int16_t code = 0;
    std::int16_t shift = 0;
};
struct SetCommand {
    std::size_t field = 0;  // index into the fields in declared order
    double value = 0;
};
struct StateCommand {};
struct ShotCommand {
    std::string path;
};
using Command = std::variant<TickCommand, KeyCommand, SetCommand, StateCommand, ShotCommand>;

// A parsed line: nothing for blank and comment lines, or a command, or the
// reason the line is malformed.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

ParsedLine parse_command(std::string_view line);

}  // namespace bomo::tools
