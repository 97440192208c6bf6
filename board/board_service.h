#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/game_keeper.h"
#include "board/send_limiter.h"
#include "board/store.h"

namespace bomo::board {

// An answer of the board: its status and its JSON body; a refusal's body is
// {"error": "one line"}.
struct Answer {
    int status = 200;
    std::string body;
    // Seconds, for a 429 or a 503.
    std::optional<int> retry_after;
};

// The largest body a send may have: room for a record of a long game with
// all its calls.
inline constexpr std::size_t kMaxSendBytes = std::size_t{8} << 20;
inline constexpr int kBoardDefaultLimit = 20;
inline constexpr int kBoardMaxLimit = 100;

// The start of the UTC week (Monday 00:00) that holds `seconds` (since 1970).
std::int64_t week_start(std::int64_t seconds);

// One line as a refusal's body.
std::string error_body(std::string_view line);

// What the board answers, whatever carries the requests.
class BoardService {
  public:
    struct Settings {
        int sends_per_minute = 6;
    };
    BoardService(Store& store, Settings settings);

    // POST /api/games from `address`, at `now` (seconds since 1970, UTC) and
    // `steady_ms` (a steady clock, for the sends a minute).
    Answer send(std::string_view body, const std::string& address, std::int64_t now,
                std::int64_t steady_ms);
    // GET /api/board?period=...&limit=... (each nothing when not given).
    Answer board(std::optional<std::string_view> period, std::optional<std::string_view> limit,
                 std::int64_t now);
    // GET /api/games/ID.
    Answer game(std::string_view id);

  private:
    Store& store_;
    GameKeeper keeper_;
    SendLimiter limiter_;
};

}  // namespace bomo::board
