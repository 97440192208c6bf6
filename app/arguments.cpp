#include "app/arguments.h"

#include <bomo_version_record.h>

#include "app/utf8.h"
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

Arguments refused_with(ArgumentsShownIn shown_in, const std::string& reason) {
    const std::string name = program_name(shown_in);
    Arguments result;
    result.action = Arguments::Action::print_and_exit;
    result.exit_status = 2;
    result.err = name + ": " + reason + " (see '" + name + " --help')\n";
    return result;
}

Arguments refused(ArgumentsShownIn shown_in, std::string_view argument) {
    const bool option = argument.size() > 1 && argument[0] == '-';
    return refused_with(shown_in, (option ? "unknown option '" : "unexpected argument '") +
                                      shown_argument(argument) + "'");
}

Arguments refused_scale(ArgumentsShownIn shown_in, std::optional<std::string_view> value) {
    return refused_with(shown_in, value ? "--scale takes a whole number from 1 to 8, not '" +
                                              shown_argument(*value) + "'"
                                        : std::string("--scale needs a whole number from 1 to 8"));
}

Arguments refused_file(ArgumentsShownIn shown_in, std::string_view option) {
    return refused_with(shown_in, std::string(option) + " needs a file name");
}

Arguments printed(std::string text) {
    Arguments result;
    result.action = Arguments::Action::print_and_exit;
    result.out = std::move(text);
    return result;
}

// What the game is and how it is played, the same everywhere.
std::string about_the_game() {
    return std::string(vr::ProductName) + ": " + std::string(vr::summary) + ".\n" +
           std::string(vr::instruction) + "\n" + std::string(vr::gamepad) + "\n" +
           "Alt+Enter switches between the window and the full screen. Close the window to quit.\n";
}

// For a terminal: the options in aligned columns, the desktop's settings that choose the scale.
std::string terminal_help() {
    std::string text;
    text += "Usage: bomo [--scale N] [--fullscreen] [--keys KEYS] [--pace 3/4|1/2]\n";
    text += "            [--record FILE]\n";
    text += "       bomo [--scale N] [--fullscreen] [--keys KEYS] --watch FILE|LINK\n";
    text += "            [--at TICK|M:SS]\n";
    text += "       bomo --help | --version\n\n";
    text += about_the_game() + "\n";
    text += "      --scale N     show every pixel as an N x N block (1 to 8); without it the\n";
    text += "                    desktop's scale decides (Xft.dpi, GDK_SCALE)\n";
    text += "      --fullscreen  start on the full screen\n";
    text += "      --record FILE\n";
    text += "                    write the game's record to FILE (BOMO_TRACE=FILE does the\n";
    text += "                    same; with both, --record wins)\n";
    text += "      --watch FILE or LINK\n";
    text += "                    play the game recorded in FILE, or in the page's LINK (its\n";
    text += "                    address ending in #watch=CODE, or the CODE alone), checked\n";
    text += "                    against the rules, with a strip under the frame: its\n";
    text += "                    time, score, drops and the keys held. While watching:\n";
    text += "                    Space pauses and resumes; Left and Right go a tick\n";
    text += "                    back or on while paused, 5 s while playing; Page Up and\n";
    text += "                    Page Down the drop before and after; Home and End the\n";
    text += "                    start and the end; 1 2 3 4 set the speed to 1x 2x 4x 8x;\n";
    text += "                    Escape ends. A pad's d-pad, A, B and Start do as Left\n";
    text += "                    and Right, Page Up, Page Down and Space\n";
    text += "      --at TICK or M:SS\n";
    text += "                    open the watched game paused at that moment (64 ticks a\n";
    text += "                    second); a link's &t=TICK does the same\n";
    text += "      --pace 3/4 or 1/2\n";
    text += "                    play slower, to practise: the clock runs at 3/4 or 1/2 of\n";
    text += "                    the game's pace, the rules as ever (a record cannot tell)\n";
    text += "      --keys ACTION=KEY,...\n";
    text += "                    play with other keys: the actions left, right, punch and\n";
    text += "                    kick; while watching pause, back, on, previous-drop,\n";
    text += "                    next-drop, start, end and stop. KEY is a letter or digit\n";
    text += "                    as the layout types it, or Left, Space, PageUp, F1, Num4,\n";
    text += "                    Comma and the like; pad=swapped swaps a pad's punch and\n";
    text += "                    kick. The same lines in ~/.config/bomo/keys.conf\n";
    text += "                    ($XDG_CONFIG_HOME/bomo) keep them; --keys goes over it\n";
    text += "  -h, --help        print this help and exit\n";
    text += "      --version     print the version and exit\n";
    return text;
}

// For a message box: its text is set in a proportional font, so each option stands on a line of
// its own with what it does under it, and nothing is lined up with spaces.
std::string windows_box_help() {
    std::string text;
    text +=
        "Usage: BOMO.exe [--scale N] [--fullscreen] [--keys KEYS] [--pace 3/4|1/2] [--record "
        "FILE] [--watch FILE|LINK [--at TICK|M:SS]]\n\n";
    text += about_the_game() + "\n";
    text +=
        "--scale N\nShow every pixel as an N x N block (1 to 8). Without it, the monitor's scale "
        "decides.\n\n";
    text += "--fullscreen\nStart on the full screen.\n\n";
    text +=
        "--record FILE\nWrite the game's record to FILE. The BOMO_TRACE variable does the same; "
        "with both, --record wins.\n\n";
    text +=
        "--watch FILE or LINK\nPlay the game recorded in FILE, or in the page's LINK (its "
        "address ending in #watch=CODE, or the CODE alone), checked against the rules, with a "
        "strip under the frame: its time, score, drops and the keys held. While watching, Space "
        "pauses and resumes; Left and Right go a tick back or on while paused, 5 s while "
        "playing; Page Up and Page Down go to the drop before and after; Home and End to the "
        "start and the end; 1, 2, 3 and 4 set the speed to 1x, 2x, 4x and 8x; Escape ends. A "
        "pad's d-pad, A, B and Start do as Left and Right, Page Up, Page Down and Space.\n\n";
    text +=
        "--at TICK or M:SS\nOpen the watched game paused at that moment (64 ticks a second); a "
        "link's &t=TICK does the same.\n\n";
    text +=
        "--pace 3/4 or 1/2\nPlay slower, to practise: the clock runs at 3/4 or 1/2 of the "
        "game's pace, the rules as ever (a record cannot tell).\n\n";
    text +=
        "--keys ACTION=KEY,...\nPlay with other keys: the actions left, right, punch and kick; "
        "while watching pause, back, on, previous-drop, next-drop, start, end and stop. KEY is a "
        "letter or digit as the layout types it, or Left, Space, PageUp, F1, Num4, Comma and the "
        "like; pad=swapped swaps a pad's punch and kick. The same lines in "
        "%APPDATA%\\BOMO\\keys.conf keep them; --keys goes over it.\n\n";
    text += "--help or -h\nShow this help.\n\n";
    text += "--version\nShow the version.\n";
    return text;
}

}  // namespace

Arguments parse_arguments(int argc, const char* const* argv, ArgumentsShownIn shown_in) {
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
        if (argument == "--scale" || argument.starts_with("--scale=")) {
            std::optional<std::string_view> value;
            if (argument != "--scale") {
                value = argument.substr(std::string_view("--scale=").size());
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                value = argv[++i];
            }
            scale = value ? scale_argument(*value) : std::nullopt;
            if (!scale) {
                return refused_scale(shown_in, value);
            }
            continue;
        }
        if (argument == "--fullscreen") {
            fullscreen = true;
            continue;
        }
        if (argument == "--at" || argument.starts_with("--at=")) {
            if (argument != "--at") {
                at = std::string(argument.substr(std::string_view("--at=").size()));
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                at = argv[++i];
            }
            if (!at || at->empty()) {
                return refused_with(shown_in, "--at needs a moment: a tick, or m:ss");
            }
            continue;
        }
        if (argument == "--pace" || argument.starts_with("--pace=")) {
            std::optional<std::string_view> value;
            if (argument != "--pace") {
                value = argument.substr(std::string_view("--pace=").size());
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                value = argv[++i];
            }
            pace = value ? game_pace(*value) : std::nullopt;
            if (!pace) {
                return refused_with(shown_in, value ? "--pace is 1, 3/4 or 1/2, not '" +
                                                          shown_argument(*value) + "'"
                                                    : std::string("--pace needs 1, 3/4 or 1/2"));
            }
            continue;
        }
        if (argument == "--keys" || argument.starts_with("--keys=")) {
            std::optional<std::string_view> value;
            if (argument != "--keys") {
                value = argument.substr(std::string_view("--keys=").size());
            } else if (i + 1 < argc && argv[i + 1] != nullptr) {
                value = argv[++i];
            }
            if (!value || value->empty()) {
                return refused_with(shown_in, "--keys needs ACTION=KEY, such as punch=J,kick=K");
            }
            keys = keys ? *keys + "," + std::string(*value) : std::string(*value);
            continue;
        }
        bool file_option = false;
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string_view option = file_options[k];
            if (argument == option) {
                if (i + 1 >= argc || argv[i + 1] == nullptr || *argv[i + 1] == '\0') {
                    return refused_file(shown_in, option);
                }
                files[k] = argv[++i];
                file_option = true;
            } else if (argument.starts_with(option) && argument[option.size()] == '=') {
                files[k] = std::string(argument.substr(option.size() + 1));
                if (files[k]->empty()) {
                    return refused_file(shown_in, option);
                }
                file_option = true;
            }
        }
        if (file_option) {
            continue;
        }
        if (argument != "--help" && argument != "-h" && argument != "--version") {
            return refused(shown_in, argument);
        }
        if (request.empty()) {
            request = argument;
        }
    }
    if (request == "--version") {
        return printed(std::string(vr::ProductName) + " " + std::string(vr::ProductVersion) + "\n");
    }
    if (!request.empty()) {
        return printed(shown_in == ArgumentsShownIn::windows_box ? windows_box_help()
                                                                 : terminal_help());
    }
    if (at && !files[1]) {
        return refused_with(shown_in, "--at goes with --watch");
    }
    if (pace && files[1]) {
        return refused_with(shown_in, "--pace goes with a game, not --watch (watching has speeds)");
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
