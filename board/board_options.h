#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bomo::board {

// bomo-board's command line.
struct BoardOptions {
    enum class Command { serve, hide, help, version };
    Command command = Command::serve;
    std::string data = ".";               // --data DIR: the SQLite store's folder
    std::optional<std::string> database;  // --database postgresql://...
    std::string listen = "127.0.0.1";     // --listen ADDRESS
    int port = 8080;                      // --port N (0: any free port)
    std::optional<std::string> page;      // --page DIR: the page's folder, served at /
    int sends_per_minute = 6;             // --sends-per-minute N, from one address
    int read_timeout = 5;                 // --read-timeout SECONDS
    int request_deadline = 10;            // --request-deadline SECONDS
    std::optional<std::string> proxy;     // --proxy ADDRESS: its X-Forwarded-For is believed
    std::int64_t hide_id = 0;             // hide ID
};

inline constexpr const char* kBoardUsage =
    "usage: bomo-board [--data DIR | --database postgresql://...] [--listen ADDRESS] [--port N]\n"
    "                  [--page DIR] [--sends-per-minute N] [--read-timeout SECONDS]\n"
    "                  [--request-deadline SECONDS] [--proxy ADDRESS]\n"
    "       bomo-board hide ID [--data DIR | --database postgresql://...]\n"
    "       bomo-board --help | --version\n";

// The options, or one line that says what is wrong with them.
std::variant<BoardOptions, std::string> read_board_options(
    const std::vector<std::string>& arguments);

}  // namespace bomo::board
