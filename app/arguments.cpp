#include "app/arguments.h"

#include <bomo_version_record.h>

#include "app/utf8.h"
#include "app/words.h"
#include "scene/frame_scale.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace bomo {
namespace {

namespace vr = version_record;

// How many characters of an unknown argument the error line shows before it cuts.
constexpr std::size_t shown_characters = 60;

// Length of the well-formed UTF-8 sequence at the start of `s` if it encodes a character that is
// safe to print inside one line, else 0. Refused: control characters, overlong forms, surrogates,
// code points past U+10FFFF, line and paragraph separators and the bidirectional controls.
std::size_t printable_sequence_length(std::string_view s) {
    const auto character = first_character(s);
    if (!character) {
        return 0;
    }
    const char32_t code = character->code;
    const bool unprintable = code < 0x20 || (code >= 0x7F && code < 0xA0) ||
                             (code >= 0x2028 && code <= 0x202E) ||
                             (code >= 0x2066 && code <= 0x2069);
    return unprintable ? 0 : character->length;
}

// The argument as the error line shows it: printable characters as they are, every other byte as
// \xHH, cut after `shown_characters` characters.
std::string shown_argument(std::string_view argument) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t characters = 0;
    while (!argument.empty()) {
        if (characters == shown_characters) {
            shown += "...";
            break;
        }
        const std::size_t length = printable_sequence_length(argument);
        if (length > 0) {
            shown.append(argument.substr(0, length));
            argument.remove_prefix(length);
        } else {
            const auto byte = static_cast<unsigned char>(argument[0]);
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0x0F];
            argument.remove_prefix(1);
        }
        ++characters;
    }
    return shown;
}

// The program's name as the person typed or saw it.
std::string program_name(ArgumentsShownIn shown_in) {
    return shown_in == ArgumentsShownIn::windows_box ? "BOMO.exe" : "bomo";
}

// Where and in which language the program's words are read.
struct Telling {
    ArgumentsShownIn shown_in;
    const Words& words;
};

Arguments refused_with(const Telling& how, Text reason,
                       std::initializer_list<std::string_view> fill = {}) {
    const std::string name = program_name(how.shown_in);
    Arguments result;
    result.action = Arguments::Action::print_and_exit;
    result.exit_status = 2;
    result.err = how.words(Text::refused, {name, how.words(reason, fill), name}) + "\n";
    return result;
}

Arguments refused(const Telling& how, std::string_view argument) {
    const bool option = argument.size() > 1 && argument[0] == '-';
    return refused_with(how,
                        option ? Text::refused_unknown_option : Text::refused_unexpected_argument,
                        {shown_argument(argument)});
}

Arguments refused_scale(const Telling& how, std::optional<std::string_view> value) {
    return value ? refused_with(how, Text::refused_scale, {shown_argument(*value)})
                 : refused_with(how, Text::refused_scale_missing);
}

Arguments refused_file(const Telling& how, std::string_view option) {
    return refused_with(how, Text::refused_file_missing, {option});
}

Arguments printed(std::string text) {
    Arguments result;
    result.action = Arguments::Action::print_and_exit;
    result.out = std::move(text);
    return result;
}

// The help, in the player's language, for a terminal (the options in
// aligned columns, the desktop's settings that choose the scale) or for a
// message box (set in a proportional font: each option on a line of its own
// with what it does under it, nothing lined up with spaces).
std::string help(ArgumentsShownIn shown_in, const Words& words) {
    std::string text = words(shown_in == ArgumentsShownIn::windows_box ? Text::help_windows_box
                                                                       : Text::help_terminal);
    const std::string_view hole = "{about}";
    if (const auto at = text.find(hole); at != std::string::npos) {
        text.replace(at, hole.size(), words(Text::about));
    }
    return text;
}

}  // namespace

Arguments parse_arguments(int argc, const char* const* argv, ArgumentsShownIn shown_in,
                          const Words& words) {
    const Telling how{shown_in, words};
    // A bad argument anywhere is reported; otherwise the first request to
    // print decides, and the options of the window are kept for play.
    std::string_view request;
    std::optional<int> scale;
    bool fullscreen = false;
    std::optional<std::string> files[2];  // --record, --watch
    constexpr std::string_view file_options[2] = {"--record", "--watch"};
    std::optional<std::string> at;
    std::optional<std::string> keys;
    std::optional<GamePace> pace;
    for (int i = 1; argv != nullptr && i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        // An option with a value: "--name VALUE" or "--name=VALUE"; the
        // value is missing when nothing follows.
        std::optional<std::string_view> value;
        const auto takes = [&](std::string_view name) {
            if (argument == name) {
                if (i + 1 < argc && argv[i + 1] != nullptr) {
                    value = argv[++i];
                }
                return true;
            }
            if (argument.starts_with(name) && argument.size() > name.size() &&
                argument[name.size()] == '=') {
                value = argument.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        if (takes("--scale")) {
            scale = value ? scale_argument(*value) : std::nullopt;
            if (!scale) {
                return refused_scale(how, value);
            }
            continue;
        }
        if (argument == "--fullscreen") {
            fullscreen = true;
            continue;
        }
        if (takes("--at")) {
            if (!value || value->empty()) {
                return refused_with(how, Text::refused_at_missing);
            }
            at = std::string(*value);
            continue;
        }
        if (takes("--pace")) {
            pace = value ? game_pace(*value) : std::nullopt;
            if (!pace) {
                return value ? refused_with(how, Text::refused_pace, {shown_argument(*value)})
                             : refused_with(how, Text::refused_pace_missing);
            }
            continue;
        }
        if (takes("--keys")) {
            if (!value || value->empty()) {
                return refused_with(how, Text::refused_keys_missing);
            }
            keys = keys ? *keys + "," + std::string(*value) : std::string(*value);
            continue;
        }
        bool file_option = false;
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string_view option = file_options[k];
            if (argument == option) {
                if (i + 1 >= argc || argv[i + 1] == nullptr || *argv[i + 1] == '\0') {
                    return refused_file(how, option);
                }
                files[k] = argv[++i];
                file_option = true;
            } else if (argument.starts_with(option) && argument[option.size()] == '=') {
                files[k] = std::string(argument.substr(option.size() + 1));
                if (files[k]->empty()) {
                    return refused_file(how, option);
                }
                file_option = true;
            }
        }
        if (file_option) {
            continue;
        }
        if (argument != "--help" && argument != "-h" && argument != "--version") {
            return refused(how, argument);
        }
        if (request.empty()) {
            request = argument;
        }
    }
    if (request == "--version") {
        return printed(std::string(vr::ProductName) + " " + std::string(vr::ProductVersion) + "\n");
    }
    if (!request.empty()) {
        return printed(help(shown_in, words));
    }
    if (at && !files[1]) {
        return refused_with(how, Text::refused_at_without_watch);
    }
    if (pace && files[1]) {
        return refused_with(how, Text::refused_pace_with_watch);
    }
    Arguments play;
    play.scale = scale;
    play.fullscreen = fullscreen;
    play.record = files[0];
    play.watch = files[1];
    play.at = at;
    play.keys = keys;
    play.pace = pace.value_or(GamePace{});
    return play;
}

}  // namespace bomo
