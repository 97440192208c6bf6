#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "board/store.h"

namespace bomo::board {

// The shared store: a PostgreSQL database, through libpqxx, which several
// board processes can use at once. One connection writes, behind a lock;
// readers take a connection of their own from a pool. A connection that
// fails is dropped, and the next call connects again.
class PostgresStore final : public Store {
  public:
    // Connects at the first call, and makes the table when it is missing.
    explicit PostgresStore(std::string address);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::vector<Kept> keep(std::span<const NewGame> games) override;
    std::optional<std::int64_t> rank(const Entry& entry) override;
    std::vector<Entry> board(std::int64_t since, int limit) override;
    std::optional<Entry> game(std::int64_t id) override;
    bool hide(std::int64_t id) override;

  private:
    // The connections (libpqxx's types stay in the .cpp), and a reader
    // taken from the pool.
    struct Connections;
    class Reader;

    std::string address_;
    std::atomic<bool> tables_made_ = false;
    std::unique_ptr<Connections> connections_;
    std::mutex writing_;
    std::mutex pool_;
    std::condition_variable reader_free_;
    int readers_out_ = 0;
};

}  // namespace bomo::board
