#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <bomo_texts.h>

#include "input/game_event.h"
#include "record/record_lines.h"

// A record of a game read back: its first line names
// the game and the record's version; then come the events the rules handled
// and the calls they made, one a line.
namespace bomo {

// One line of the record (a comment or the first line is not kept): its
// number in the file, its text without the line end, and the event when it
// is an event line; otherwise it is a call of the rules.
struct RecordLine {
    std::size_t number = 0;
    std::string text;
    std::optional<GameEvent> event;
};

struct Record {
    std::vector<RecordLine> lines;
    // Whether the game ran to its end ("end" is the last call).
    bool ends_the_game() const { return !lines.empty() && lines.back().text == "end"; }
};

// Why a file is not a record: the line (0 for the whole file) and the
// reason, in English, and as `why` and `values` in every language.
struct RecordError {
    std::size_t line = 0;
    texts::Text why{};
    std::vector<std::string> values;
    std::string reason;
    RecordError(std::size_t line_, texts::Text why_, std::vector<std::string> values_ = {});
    // "line 12: ..." or the reason alone.
    std::string text() const;
    // The same in the language of that number (texts::kLanguages).
    std::string text_in(std::size_t language) const;
};

// Reads a record from the bytes of a file. Refused: more than
// kRecordSizeLimit bytes, binary data, a text that is not a record (lines of
// other kinds, no events at all), a last line cut short, a later version of
// the record, and event lines that are not tick, down CODE SHIFT or
// up CODE SHIFT as a record writes them.
std::variant<Record, RecordError> read_record(std::string_view bytes);

// The events of a record, in order.
std::vector<GameEvent> record_events(const Record& record);
// The record's text: its first line, then its lines as read (comments are
// not kept).
std::string record_text(const Record& record);
// A record of the events alone, its first line included: a link's game,
// say, whose calls follow from its events.
std::string record_of_events(std::span<const GameEvent> events);

}  // namespace bomo
