/*
 * Reads bomo-board's arguments, without the program's name, into BoardOptions, starting from its
 * defaults. A leading "hide" with a game ID picks the hide command. Every later argument is an
 * option, and each one except --help and --version is followed by its value. The first problem
 * found ends the reading with one line for the user, and an option given twice keeps its last
 * value.
 */
#include "board/board_options.h"

#include "board/whole_number.h"

namespace bomo::board {

std::variant<BoardOptions, std::string> read_board_options(
    const std::vector<std::string>& arguments) {
    BoardOptions options;
    std::size_t i = 0;
    // Only the first argument can name the command; a "hide" anywhere later is an unknown option.
    // For ["hide", "42", "--data", "/x"] the command is hide, hide_id is 42 and data is "/x".
    if (!arguments.empty() && arguments[0] == "hide") {
        if (arguments.size() < 2) {
            return std::string("hide needs the ID of a game");
        }
        // IDs start at 1, so "0", "-3" or any text that is not a whole number reads as a game that
        // does not exist.
        const auto id = whole_number(arguments[1], 1, INT64_MAX);
        if (!id) {
            return "no game has the ID '" + arguments[1] + "'";
        }
        options.command = BoardOptions::Command::hide;
        options.hide_id = *id;
        i = 2;
    }
    for (; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Each returns at once, so later arguments go unchecked: "--help --port x" gives help, not
        // an error.
        if (option == "--help" || option == "-h") {
            options.command = BoardOptions::Command::help;
            return options;
        }
        if (option == "--version") {
            options.command = BoardOptions::Command::version;
            return options;
        }
        // Every remaining option takes a value, so a lone last argument, known or not, ends the
        // reading here.
        if (i + 1 >= arguments.size()) {
            return "unknown option or missing value: " + option;
        }
        const std::string& value = arguments[++i];
        // Each range passed below fits an int, so the narrowing cast keeps the value.
        const auto whole = [&](std::int64_t low, std::int64_t high) -> std::optional<int> {
            const auto read = whole_number(value, low, high);
            return read ? std::optional<int>(static_cast<int>(*read)) : std::nullopt;
        };
        if (option == "--data") {
            options.data = value;
        } else if (option == "--database") {
            // rfind from position 0 tests only the prefix; nothing else of the address is checked
            // here.
            if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
                return std::string("--database takes a postgresql://... address");
            }
            options.database = value;
        } else if (option == "--listen") {
            options.listen = value;
        } else if (option == "--page") {
            options.page = value;
        } else if (option == "--proxy") {
            options.proxy = value;
        } else if (option == "--port") {
            const auto port = whole(0, 65535);
            if (!port) {
                return "--port takes 0 to 65535, not '" + value + "'";
            }
            options.port = *port;
        } else if (option == "--sends-per-minute") {
            const auto sends = whole(1, 1000000);
            if (!sends) {
                return "--sends-per-minute takes 1 to 1000000, not '" + value + "'";
            }
            options.sends_per_minute = *sends;
        } else if (option == "--read-timeout") {
            const auto seconds = whole(1, 3600);
            if (!seconds) {
                return "--read-timeout takes 1 to 3600 seconds, not '" + value + "'";
            }
            options.read_timeout = *seconds;
        } else if (option == "--request-deadline") {
            const auto seconds = whole(1, 3600);
            if (!seconds) {
                return "--request-deadline takes 1 to 3600 seconds, not '" + value + "'";
            }
            options.request_deadline = *seconds;
        } else {
            return "unknown option: " + option;
        }
    }
    return options;
}

}  // namespace bomo::board
