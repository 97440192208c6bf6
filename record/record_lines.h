#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/scene_services.h"
#include "input/game_event.h"

// The grammar of a record's lines, written and read here alone. A record's
// first line names the game and the record's version; then come, one a line,
// the events the rules handled (tick, down CODE SHIFT, up CODE SHIFT) and
// every call the rules made (move SLOT LEFT TOP, picture SLOT SOURCE,
// text X Y TEXT, message TITLE|TEXT, end). Feeding the event lines back to
// the rules reproduces the call lines. Lines starting with # are comments.
namespace bomo {

// The first line of every record written (with its line feed).
inline constexpr std::string_view kRecordHeader = "# BOMO record 1\n";
// No record of a game comes near this; a larger file is not read.
inline constexpr std::size_t kRecordSizeLimit = 64u << 20;

// The shortest text that reads back to the same double: 32, 175.9999999999975.
std::string record_number(double x);

// An event's line, without its line end: "tick", "down 39 0", "up 90 1".
// (A close request is no line of a record: nothing.)
std::optional<std::string> event_line(const GameEvent& event);
// The event of a line exactly as event_line writes it (no other spacing,
// sign or leading zero); nothing for any other line.
std::optional<GameEvent> read_event_line(std::string_view line);
// Whether a line names an event ("tick...", "down...", "up..."), well
// written or not.
bool names_an_event(std::string_view line);

// A line of a record as a message shows it, whatever the file held: printable
// ASCII as it is, every other byte as \xHH (a tab, a byte of another script,
// a terminal's control), at most `most` characters of that, then "..." where
// the line goes on.
std::string shown_line(std::string_view line, std::size_t most);

// The lines of the rules' calls, without their line ends.
std::string move_line(Slot slot, float left, double top);
std::string picture_line(Slot slot, Slot source);
std::string text_line(float x, float y, std::string_view text);
std::string message_line(std::string_view title, std::string_view text);
inline constexpr std::string_view kEndLine = "end";
// Whether a line is one of the calls' kinds.
bool is_call_line(std::string_view line);

}  // namespace bomo
