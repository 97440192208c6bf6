/*
 * Turns one line of a replay script into a command, or into the reason it is malformed. The line
 * is split into words, the first word picks the command, and each numeric argument must be read in
 * full. main runs each command as it is parsed and stops at the first error.
 */
#include "tools/replay/replay_commands.h"

#include <charconv>
#include <limits>
#include <vector>

#include "game/game_state.h"
#include "record/number_chars.h"

namespace bomo::tools {

namespace {

// Leading, trailing and repeated separators yield no empty words, and a carriage return counts as
// a separator, so CRLF scripts read the same; ' tick  3\r' gives 'tick' and '3'.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts only when the whole text is the number, so '12x' fails, as does an out-of-range value
// such as 40000 for a 16-bit field.
template <typename T>
bool parse_number(std::string_view text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Overload resolution picks this over the template for doubles, which go through the record's own
// number reader.
bool parse_number(std::string_view text, double& out) {
    return read_number(text, out);
}

bool parse_short(std::string_view text, std::int16_t& out) {
    return parse_number(text, out);
}

ParsedLine fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

ParsedLine parse_command(std::string_view line) {
    const auto words = split_words(line);
    // Blank lines and any line whose first word starts with '#' give neither a command nor an
    // error, and main skips them.
    if (words.empty() || words[0].front() == '#') {
        return {};
    }
    const std::string_view verb = words[0];
    const std::size_t args = words.size() - 1;

    if (verb == "tick") {
        EventCommand tick{GameEvent::tick(), 1};
        // 'tick 0' is accepted and runs nothing; a negative count is refused.
        if (args > 1 || (args == 1 && (!parse_number(words[1], tick.times) || tick.times < 0))) {
            return fail("expected 'tick' or 'tick N' with N a whole number of 0 or more");
        }
        return {tick, {}};
    }
    if (verb == "down" || verb == "up") {
        // Starts from a key-up so that an omitted SHIFT keeps the value GameEvent::up(0, 0) gave
        // it; the kind then follows the verb.
        EventCommand key{GameEvent::up(0, 0), 1};
        key.event.kind = verb == "down" ? GameEvent::Kind::key_down : GameEvent::Kind::key_up;
        if (args < 1 || args > 2 || !parse_short(words[1], key.event.key_code) ||
            (args == 2 && !parse_short(words[2], key.event.shift))) {
            return fail("expected '" + std::string(verb) +
                        " CODE [SHIFT]' with 16-bit whole numbers");
        }
        return {key, {}};
    }
    if (verb == "set") {
        if (args != 2) {
            return fail("expected 'set FIELD VALUE'");
        }
        SetCommand set;
        bool known = false;
        // There is no break, so a name listed twice would resolve to its last index.
        for (std::size_t i = 0; i < kGameStateFields.size(); ++i) {
            if (kGameStateFields[i].name == words[1]) {
                set.field = i;
                known = true;
            }
        }
        if (!known) {
            return fail("unknown field '" + std::string(words[1]) + "'");
        }
        // NaN fails value == value; infinities are refused as well, so only finite numbers reach
        // the state.
        if (!parse_number(words[2], set.value) || !(set.value == set.value) ||
            set.value == std::numeric_limits<double>::infinity() ||
            set.value == -std::numeric_limits<double>::infinity()) {
            return fail("'" + std::string(words[2]) + "' is not a finite number");
        }
        return {set, {}};
    }
    if (verb == "state") {
        if (args != 0) {
            return fail("'state' takes nothing");
        }
        return {StateCommand{}, {}};
    }
    if (verb == "shot") {
        if (args != 1) {
            return fail("expected 'shot FILE'");
        }
        return {ShotCommand{std::string(words[1])}, {}};
    }
    return fail("unknown command '" + std::string(verb) + "'");
}

}  // namespace bomo::tools
