#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "board/store.h"

struct sqlite3;

namespace bomo::board {

// The embedded store: one SQLite file, `board.sqlite` in the data folder, in
// WAL mode with every commit synced. One connection writes, behind a lock;
// readers take a connection of their own from a pool, and read at once.
class SqliteStore final : public Store {
  public:
    // Opens (and makes, when new) the store in `folder`; throws StoreDown
    // with the reason when it cannot.
    explicit SqliteStore(const std::filesystem::path& folder);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<Kept> keep(std::span<const NewGame> games) override;
    std::optional<std::int64_t> rank(const Entry& entry) override;
    std::vector<Entry> board(std::int64_t since, int limit) override;
    std::optional<Entry> game(std::int64_t id) override;
    bool hide(std::int64_t id) override;

  private:
    // A reader from the pool, given back when it goes.
    class Reader;

    std::filesystem::path file_;
    sqlite3* writer_ = nullptr;
    std::mutex writing_;
    std::vector<sqlite3*> readers_;
    std::mutex pool_;
};

}  // namespace bomo::board
