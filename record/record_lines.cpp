/*
 * Writes and reads a record's lines. Call lines are built from a verb, slot names from layout and
 * numbers through record_number. Event lines are built from key codes through std::to_string.
 * Reading an event line parses it and then writes it again, and keeps it only if the text comes
 * out the same, so each event has one spelling. is_call_line and names_an_event look only at how a
 * line starts. shown_line makes any line fit to show.
 */
#include "record/record_lines.h"

#include <charconv>

#include "record/number_chars.h"
#include "scene/layout.h"

namespace bomo {
namespace {

// Each verb ends in a space, so a bare "move" or "moved" is no call; "end" is matched whole
// instead.
constexpr std::string_view kCallVerbs[] = {"move ", "picture ", "text ", "message "};

bool read_short(std::string_view text, std::int16_t& out) {
    // Reading into int16_t fails when the value is out of range, such as "40000", or when anything
    // is left over.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

std::optional<GameEvent> read_key(std::string_view line, std::string_view verb,
                                  GameEvent::Kind kind) {
    std::string_view rest = line.substr(verb.size());
    // The first space splits code from shift. In "down 39 0 1" the shift text "0 1" is not read
    // whole, so the line is refused.
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    GameEvent event{kind, 0, 0};
    if (!read_short(rest.substr(0, space), event.key_code) ||
        !read_short(rest.substr(space + 1), event.shift)) {
        return std::nullopt;
    }
    // Only the one way of writing it: no sign, leading zero or other spacing.
    if (event_line(event) != line) {
        return std::nullopt;
    }
    return event;
}

}  // namespace

std::string record_number(double x) {
    return number_chars(x);
}

std::optional<std::string> event_line(const GameEvent& event) {
    const auto key = [&](const char* verb) {
        return std::string(verb) + std::to_string(event.key_code) + ' ' +
               std::to_string(event.shift);
    };
    switch (event.kind) {
        case GameEvent::Kind::tick:
            return "tick";
        case GameEvent::Kind::key_down:
            return key("down ");
        case GameEvent::Kind::key_up:
            return key("up ");
        // These kinds have no line, so they are never recorded.
        case GameEvent::Kind::close:
        case GameEvent::Kind::go_to:
        case GameEvent::Kind::strip_press:
            break;
    }
    return std::nullopt;
}

std::optional<GameEvent> read_event_line(std::string_view line) {
    if (line == "tick") {
        return GameEvent::tick();
    }
    if (line.starts_with("down ")) {
        return read_key(line, "down ", GameEvent::Kind::key_down);
    }
    if (line.starts_with("up ")) {
        return read_key(line, "up ", GameEvent::Kind::key_up);
    }
    return std::nullopt;
}

bool names_an_event(std::string_view line) {
    // "tick" is matched as a prefix without a space, so "tick 1" counts as naming an event. down
    // and up need a space or must stand alone, so "download" does not count.
    return line.starts_with("tick") || line.starts_with("down ") || line.starts_with("up ") ||
           line == "down" || line == "up";
}

// left is widened to double, so a float is written as the double it equals: 0.1f becomes
// 0.10000000149011612.
std::string move_line(Slot slot, float left, double top) {
    return "move " + std::string(layout::slot_name(slot)) + ' ' + record_number(left) + ' ' +
           record_number(top);
}

std::string picture_line(Slot slot, Slot source) {
    return "picture " + std::string(layout::slot_name(slot)) + ' ' +
           std::string(layout::slot_name(source));
}

std::string text_line(float x, float y, std::string_view text) {
    // The text is appended as it is, spaces included; it is the rest of the line after the two
    // numbers.
    return "text " + record_number(x) + ' ' + record_number(y) + ' ' + std::string(text);
}

std::string message_line(std::string_view title, std::string_view text) {
    // The title and text are joined as they are by '|'.
    return "message " + std::string(title) + '|' + std::string(text);
}

bool is_call_line(std::string_view line) {
    if (line == kEndLine) {
        return true;
    }
    for (const auto verb : kCallVerbs) {
        if (line.starts_with(verb)) {
            return true;
        }
    }
    return false;
}

std::string shown_line(std::string_view line, std::size_t most) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t width = byte >= 0x20 && byte < 0x7F ? 1 : 4;
        // The cut falls before a character that would pass `most`. With most 4, "ab\x01" gives
        // "ab..." because \x01 takes 4 characters. A line of exactly `most` characters gets no
        // "...".
        if (shown.size() + width > most) {
            return shown + "...";
        }
        if (width == 1) {
            shown += c;
        } else {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0x0F];
        }
    }
    return shown;
}

}  // namespace bomo
