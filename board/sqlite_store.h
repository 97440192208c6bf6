#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "board/store.h"

struct sqlite3;

namespace bomo::board {

// The embedded store: one SQLite file, `board.sqlite` in the data folder, in
// WAL mode with every commit synced. One connection writes, another reads,
// each behind its own lock.
class SqliteStore final : public Store {
  public:
    // Opens (and makes, when new) the store in `folder`; throws StoreDown
    // with the reason when it cannot.
    explicit SqliteStore(const std::filesystem::path& folder);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::vector<Kept> keep(std::span<const NewGame> games) override;
    std::vector<Entry> board(std::int64_t since, int limit) override;
    std::optional<Entry> game(std::int64_t id) override;
    bool hide(std::int64_t id) override;

  private:
    sqlite3* writer_ = nullptr;
    sqlite3* reader_ = nullptr;
    std::mutex writing_;
    std::mutex reading_;
};

}  // namespace bomo::board
