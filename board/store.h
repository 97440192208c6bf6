#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace bomo::board {

// A game as the board shows it. `rank` is the game's place on the all-time
// board among the best games of the other names (1 + how many of them come
// before it); nothing for a hidden game or a practice game.
struct Entry {
    std::int64_t id = 0;
    std::optional<std::int64_t> rank;
    std::int64_t score = 0;
    std::int64_t ticks = 0;
    std::int64_t last_drop_tick = 0;
    std::string name;
    std::string link;
    bool hidden = false;
    // Played at a slower pace, as its sender says: kept and shown, never
    // ranked (its events are those of any game: no replay can tell).
    bool practice = false;
};

// A game to keep: sent at `sent_at` (seconds since 1970, UTC).
struct NewGame {
    std::string name;
    std::int64_t score = 0;
    std::int64_t ticks = 0;
    std::int64_t last_drop_tick = 0;
    std::string link;
    std::string digest;
    std::int64_t sent_at = 0;
    bool practice = false;
};

// What keeping a game gave: its entry, and whether it is new (not the same
// events sent before).
struct Kept {
    Entry entry;
    bool created = false;
};

// The database cannot be reached, or failed: the board answers 503 and tries
// again at the next request.
struct StoreDown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the board keeps its games. Ordering everywhere: score (higher
// first), then the tick of the last drop (sooner first), then the id (sent
// first). Every call is safe from any thread.
class Store {
  public:
    virtual ~Store() = default;

    // Keeps the games in one transaction, durably stored when it returns.
    // A game whose digest is already kept is not kept again: its entry
    // comes back, not created. The entries come back without their rank.
    // Throws StoreDown.
    virtual std::vector<Kept> keep(std::span<const NewGame> games) = 0;
    // A game's rank now (nothing for a hidden game or a practice game).
    virtual std::optional<std::int64_t> rank(const Entry& entry) = 0;
    // Each name once, with its best visible game sent at or after `since`,
    // the first `limit` of them in order; practice games are left out.
    virtual std::vector<Entry> board(std::int64_t since, int limit) = 0;
    // One game, hidden or not, with its rank (nothing when there is no such
    // id).
    virtual std::optional<Entry> game(std::int64_t id) = 0;
    // Takes a game off the board without deleting it; false when there is
    // no such game.
    virtual bool hide(std::int64_t id) = 0;
};

}  // namespace bomo::board
