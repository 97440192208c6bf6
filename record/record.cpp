/*
 * Turns a file's bytes into a Record and a Record back into text. read_record first checks the
 * whole file's size and bytes, then splits it at line feeds and hands each line to read_line.
 * read_line drops comments, refuses a header of another version, and sorts the rest into event
 * lines and call lines by the grammar in record_lines. The first refusal stops the reading and
 * returns a RecordError holding the line number, a text id and its values. record_text and
 * record_of_events write the header and then lines, each ending in a line feed.
 */
#include "record/record.h"

#include <algorithm>

namespace bomo {
namespace {

// Any comment line that starts with this is taken as a header, so a header of another version is
// refused rather than skipped as a comment.
constexpr std::string_view kHeaderStart = "# BOMO record ";
// Shown in a reason: the start of the line.
std::string shown(std::string_view line) {
    // A reason quotes at most 40 characters of the line, with bytes outside printable ASCII
    // written as \xHH and "..." where the line goes on.
    return shown_line(line, 40);
}

using texts::Text;

RecordError refused(std::size_t line, Text why, std::vector<std::string> values = {}) {
    return RecordError(line, why, std::move(values));
}

// Reads one line (without its line end); nothing when it is a comment.
std::variant<std::optional<RecordLine>, RecordError> read_line(std::string_view line,
                                                               std::size_t number) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // read_record has already refused every other control byte, so this catches a '\r' left
        // inside a line: "tick\r\r" has one '\r' stripped and is refused here as binary.
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            return refused(number, Text::why_record_binary);
        }
    }
    if (line.starts_with('#')) {
        // The header is compared without its line feed. So "# BOMO record 1" passes as a comment,
        // while "# BOMO record 2" is refused, showing "2".
        if (line.starts_with(kHeaderStart) &&
            line != kRecordHeader.substr(0, kRecordHeader.size() - 1)) {
            return refused(number, Text::why_record_version,
                           {shown(line.substr(kHeaderStart.size()))});
        }
        return std::optional<RecordLine>{};
    }
    // The line's text is kept whole, since a check compares played lines with it byte for byte.
    RecordLine read{number, std::string(line), read_event_line(line)};
    // A line that starts like an event but is not written exactly is refused with the form it
    // should take. For example "tick " or "ticks" expects 'tick', and "down 39" expects 'down CODE
    // SHIFT'.
    if (!read.event && names_an_event(line)) {
        const char* expected = line.starts_with("down") ? "'down CODE SHIFT'"
                               : line.starts_with("up") ? "'up CODE SHIFT'"
                                                        : "'tick'";
        return refused(number, Text::why_record_event_line, {shown(line), expected});
    }
    // Call lines are judged by their verb alone; their fields are not read. An empty line is
    // neither kind and is refused here.
    if (!read.event && !is_call_line(line)) {
        return refused(number, Text::why_record_not_a_line, {shown(line)});
    }
    return std::optional<RecordLine>{std::move(read)};
}

}  // namespace

// The stored reason is always worked out in language 0.
RecordError::RecordError(std::size_t line_, Text why_, std::vector<std::string> values_)
    : line(line_), why(why_), values(std::move(values_)), reason(texts::told(0, why, values)) {}

std::string RecordError::text() const {
    return text_in(0);
}

std::string RecordError::text_in(std::size_t language) const {
    const std::string told = texts::told(language, why, values);
    if (line == 0) {
        return told;
    }
    const std::string at[] = {std::to_string(line), told};
    return texts::told(language, Text::why_line, at);
}

std::variant<Record, RecordError> read_record(std::string_view bytes) {
    if (bytes.size() > kRecordSizeLimit) {
        // The limit is shown in units of 2^20 bytes: 64 << 20 gives 64.
        return refused(0, Text::why_record_too_large, {std::to_string(kRecordSizeLimit >> 20)});
    }
    if (bytes.empty()) {
        return refused(0, Text::why_record_empty);
    }
    // Binary data anywhere makes the whole file something else, wherever its
    // lines might seem to be a record's.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) {
            const auto before = bytes.substr(0, i);
            return refused(
                static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
                Text::why_record_binary);
        }
    }
    Record record;
    bool events = false;
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            return refused(number, Text::why_record_line_cut_short);
        }
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // A record that went through a Windows editor keeps its line ends.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        auto read = read_line(line, number);
        if (auto* error = std::get_if<RecordError>(&read)) {
            return std::move(*error);
        }
        // Comments come back empty and are not kept, yet numbering goes on through them, so each
        // kept line has its line number in the file.
        if (auto& kept = std::get<std::optional<RecordLine>>(read)) {
            events = events || kept->event.has_value();
            record.lines.push_back(std::move(*kept));
        }
    }
    // A file of only comments, or of calls with no event, is refused as a whole.
    if (!events) {
        return refused(0, Text::why_record_no_events);
    }
    return record;
}

std::vector<GameEvent> record_events(const Record& record) {
    std::vector<GameEvent> events;
    for (const RecordLine& line : record.lines) {
        if (line.event) {
            events.push_back(*line.event);
        }
    }
    return events;
}

// Comments are not kept, so this text can differ from the file that was read; '\r' line ends come
// out as '\n'.
std::string record_text(const Record& record) {
    std::string text(kRecordHeader);
    for (const RecordLine& line : record.lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

std::string record_of_events(std::span<const GameEvent> events) {
    std::string text(kRecordHeader);
    for (const GameEvent& event : events) {
        // Events that have no line, such as close, go_to and strip_press, are left out.
        if (const auto line = event_line(event)) {
            text += *line;
            text += '\n';
        }
    }
    return text;
}

}  // namespace bomo
