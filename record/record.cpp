#include "record.h"

#include <algorithm>
#include <charconv>

namespace bomo {
namespace {

constexpr std::string_view kHeaderStart = "# BOMO record ";
constexpr std::string_view kCallVerbs[] = {"move ", "picture ", "text ", "message "};

bool read_short(std::string_view text, std::int16_t& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// A key line exactly as the trace writes it: "down 39 0", with no other
// spacing, sign or leading zero.
std::optional<RecordEvent> read_key(std::string_view line, std::string_view verb,
                                    RecordEvent::Kind kind) {
    std::string_view rest = line.substr(verb.size());
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    RecordEvent event{kind, 0, 0};
    if (!read_short(rest.substr(0, space), event.key_code) ||
        !read_short(rest.substr(space + 1), event.shift)) {
        return std::nullopt;
    }
    const std::string canonical =
        std::string(verb) + std::to_string(event.key_code) + ' ' + std::to_string(event.shift);
    if (canonical != line) {
        return std::nullopt;
    }
    return event;
}

bool is_call(std::string_view line) {
    if (line == "end") {
        return true;
    }
    for (const auto verb : kCallVerbs) {
        if (line.starts_with(verb)) {
            return true;
        }
    }
    return false;
}

// Shown in a reason: the start of the line, printable ASCII only.
std::string shown(std::string_view line) {
    std::string text;
    for (const char c : line.substr(0, 40)) {
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return line.size() > 40 ? text + "..." : text;
}

RecordError refused(std::size_t line, std::string reason) {
    return RecordError{line, std::move(reason)};
}

// Reads one line (without its line end); nothing when it is a comment.
std::variant<std::optional<RecordLine>, RecordError> read_line(std::string_view line,
                                                               std::size_t number) {
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            return refused(number, "binary data, not a record");
        }
    }
    if (line.starts_with('#')) {
        if (line.starts_with(kHeaderStart) &&
            line != kRecordHeader.substr(0, kRecordHeader.size() - 1)) {
            return refused(number, "a record of version '" +
                                       shown(line.substr(kHeaderStart.size())) +
                                       "'; this program reads version 1");
        }
        return std::optional<RecordLine>{};
    }
    RecordLine read{number, std::string(line), std::nullopt};
    if (line == "tick") {
        read.event = RecordEvent{RecordEvent::Kind::tick, 0, 0};
    } else if (line.starts_with("down ") || line.starts_with("up ") || line.starts_with("tick") ||
               line == "down" || line == "up") {
        const bool down = line.starts_with("down");
        const bool up = line.starts_with("up");
        if (down) {
            read.event = read_key(line, "down ", RecordEvent::Kind::key_down);
        } else if (up) {
            read.event = read_key(line, "up ", RecordEvent::Kind::key_up);
        }
        if (!read.event) {
            const char* expected = down ? "'down CODE SHIFT'" : up ? "'up CODE SHIFT'" : "'tick'";
            return refused(number, "unknown event line '" + shown(line) + "' (expected " +
                                       expected + " with whole numbers)");
        }
    } else if (!is_call(line)) {
        return refused(number, "'" + shown(line) + "' is not a line of a record");
    }
    return std::optional<RecordLine>{std::move(read)};
}

}  // namespace

std::string RecordError::text() const {
    return line == 0 ? reason : "line " + std::to_string(line) + ": " + reason;
}

std::variant<Record, RecordError> read_record(std::string_view bytes) {
    if (bytes.size() > kRecordSizeLimit) {
        return refused(0, "larger than " + std::to_string(kRecordSizeLimit >> 20) +
                              " MB, too large for a record");
    }
    if (bytes.empty()) {
        return refused(0, "an empty file, not a record");
    }
    // Binary data anywhere makes the whole file something else, wherever its
    // lines might seem to be a record's.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) {
            const auto before = bytes.substr(0, i);
            return refused(
                static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
                "binary data, not a record");
        }
    }
    Record record;
    bool events = false;
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            return refused(number, "the line is cut short: the file ends in the middle of it");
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
        if (auto& kept = std::get<std::optional<RecordLine>>(read)) {
            events = events || kept->event.has_value();
            record.lines.push_back(std::move(*kept));
        }
    }
    if (!events) {
        return refused(0, "no events in the file, not a record");
    }
    return record;
}

}  // namespace bomo
