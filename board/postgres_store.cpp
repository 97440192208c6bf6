/*
 * Keeps the board in PostgreSQL through libpqxx. All writes share one writer connection, one write
 * at a time under writing_. Reads borrow connections from a pool, at most eight at once, each
 * connection made on first use. Every job runs through on(), which retries once over a broken
 * connection and turns any other database failure into StoreDown. The tables are made or brought
 * up to date when the first connection opens.
 */
#include "board/postgres_store.h"

#include <pqxx/pqxx>
#include <vector>

#include "board/store_queries.h"

namespace bomo::board {

namespace {

// Columns come in this order: id, score, ticks, last drop, name, link, hidden and practice. Board
// rows are read without the last two, which then read as false.
Entry entry_of(const pqxx::row& row, bool with_hidden) {
    Entry entry;
    entry.id = row[0].as<std::int64_t>();
    entry.score = row[1].as<std::int64_t>();
    entry.ticks = row[2].as<std::int64_t>();
    entry.last_drop_tick = row[3].as<std::int64_t>();
    entry.name = row[4].as<std::string>();
    entry.link = row[5].as<std::string>();
    entry.hidden = with_hidden && row[6].as<int>() != 0;
    entry.practice = with_hidden && row[7].as<int>() != 0;
    return entry;
}

// Runs `job` on the connection. A connection that has broken since its last
// use (the server restarted, say) is made again and the job runs once more:
// every job is safe to run twice, a game kept twice being the same entry.
// Any other failure of the database drops the connection and becomes
// StoreDown.
template <typename Job>
auto on(std::unique_ptr<pqxx::connection>& connection, Job&& job) {
    for (int attempt = 0;; ++attempt) {
        // A null connection is made inside the job, so a broken_connection then is a failed
        // connect, not a link that went stale.
        const bool was_open = connection != nullptr;
        try {
            return job();
        } catch (const pqxx::broken_connection& failure) {
            connection.reset();
            // Retried only when a connection that had been open broke, and only on the first
            // attempt; the reset makes the retry connect afresh.
            if (!was_open || attempt > 0) {
                throw StoreDown(std::string("PostgreSQL: ") + failure.what());
            }
        } catch (const pqxx::in_doubt_error& failure) {
            // A commit whose outcome is unknown is run once more, relying on a second run of the
            // job being harmless.
            connection.reset();
            if (attempt > 0) {
                throw StoreDown(std::string("PostgreSQL: ") + failure.what());
            }
        } catch (const std::exception& failure) {
            // Dropping the connection makes the next job start from a new one rather than from one
            // in an unknown state.
            connection.reset();
            throw StoreDown(std::string("PostgreSQL: ") + failure.what());
        }
    }
}

void make_tables(pqxx::connection& connection) {
    // The advisory lock below is held until this transaction commits, so boards starting together
    // make the tables one after another.
    pqxx::work work(connection);
    // Several boards may start at once on one database.
    work.exec("SELECT pg_advisory_xact_lock(6627)");
    work.exec(
        "CREATE TABLE IF NOT EXISTS games ("
        " id BIGSERIAL PRIMARY KEY,"
        " digest TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " ticks BIGINT NOT NULL,"
        " last_drop BIGINT NOT NULL,"
        " link TEXT NOT NULL,"
        " sent_at BIGINT NOT NULL,"
        " hidden INTEGER NOT NULL DEFAULT 0,"
        " practice INTEGER NOT NULL DEFAULT 0)");
    // A database made before games were marked as practice gains the mark,
    // each of its games a game at full pace.
    work.exec(std::string("ALTER TABLE games ADD COLUMN IF NOT EXISTS ") +
              queries::kPracticeColumn);
    work.exec(queries::kGamesSent);
    work.exec(queries::kBestTable);
    work.exec(queries::kBestOrder);
    work.commit();
}

pqxx::connection& connected(std::unique_ptr<pqxx::connection>& connection,
                            const std::string& address, std::atomic<bool>& tables_made) {
    if (!connection || !connection->is_open()) {
        connection = std::make_unique<pqxx::connection>(address);
        // tables_made_ is shared by the writer and every reader, and it is set only after
        // make_tables succeeds, so a failed attempt is repeated by the next connection made.
        if (!tables_made) {
            make_tables(*connection);
            tables_made = true;
        }
    }
    return *connection;
}

}  // namespace

struct PostgresStore::Connections {
    std::unique_ptr<pqxx::connection> writer;
    std::vector<std::unique_ptr<pqxx::connection>> readers;
};

// A reader from the pool, given back when it goes (unless it failed). At
// most kReaders read at once, so that several boards stay within the
// server's connections; the others wait their turn.
class PostgresStore::Reader {
  public:
    static constexpr int kReaders = 8;

    explicit Reader(PostgresStore& store) : store_(store) {
        std::unique_lock lock(store.pool_);
        // Waits, rather than failing, while eight readers are out.
        store.reader_free_.wait(lock, [&store] { return store.readers_out_ < kReaders; });
        ++store.readers_out_;
        auto& readers = store.connections_->readers;
        // An empty pool leaves connection null, and connected() makes one at the first read.
        if (!readers.empty()) {
            connection = std::move(readers.back());
            readers.pop_back();
        }
    }
    ~Reader() {
        {
            const std::lock_guard lock(store_.pool_);
            --store_.readers_out_;
            // on() resets a connection whose job failed, so only connections still held go back
            // into the pool.
            if (connection) {
                store_.connections_->readers.push_back(std::move(connection));
            }
        }
        // Notified after the lock is released, so the woken waiter can take it at once.
        store_.reader_free_.notify_one();
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    template <typename Job>
    auto read(Job&& job) {
        return on(connection, [&] {
            pqxx::read_transaction work(
                connected(connection, store_.address_, store_.tables_made_));
            return job(work);
        });
    }

    std::unique_ptr<pqxx::connection> connection;

  private:
    PostgresStore& store_;
};

PostgresStore::PostgresStore(std::string address)
    : address_(std::move(address)), connections_(std::make_unique<Connections>()) {}

PostgresStore::~PostgresStore() = default;

std::vector<Kept> PostgresStore::keep(std::span<const NewGame> games) {
    // The writer connection and its transaction are shared, so writes take turns.
    const std::lock_guard lock(writing_);
    auto& writer = connections_->writer;
    return on(writer, [&]() {
        pqxx::work work(connected(writer, address_, tables_made_));
        std::vector<Kept> kept;
        for (const NewGame& game : games) {
            // created is true only when this insert returns a row; otherwise the game's digest was
            // already stored.
            const pqxx::result inserted = work.exec_params(
                queries::kInsert, game.digest, game.name, game.score, game.ticks,
                game.last_drop_tick, game.link, game.sent_at, game.practice ? 1 : 0);
            // Read back by digest either way, so a game sent again returns the entry already
            // stored.
            const pqxx::row row = work.exec_params1(queries::kGameByDigest, game.digest);
            kept.push_back({entry_of(row, true), !inserted.empty()});
            const Entry& entry = kept.back().entry;
            // Only a newly stored game at full pace goes to kBetter for its name.
            if (kept.back().created && !entry.practice) {
                work.exec_params(queries::kBetter, entry.name, entry.score, entry.last_drop_tick,
                                 entry.id);
            }
        }
        work.commit();
        return kept;
    });
}

std::optional<std::int64_t> PostgresStore::rank(const Entry& entry) {
    if (entry.hidden || entry.practice) {
        return std::nullopt;
    }
    Reader reader(*this);
    return reader.read([&](pqxx::transaction_base& work) -> std::optional<std::int64_t> {
        const pqxx::row row = work.exec_params1(queries::kRank, entry.name, entry.score,
                                                entry.last_drop_tick, entry.id);
        // One more than the query's count, so a count of 0 is rank 1.
        return 1 + row[0].as<std::int64_t>();
    });
}

std::vector<Entry> PostgresStore::board(std::int64_t since, int limit) {
    Reader reader(*this);
    return reader.read([&](pqxx::transaction_base& work) {
        // A since of 0 or less lists every game.
        const pqxx::result rows = since <= 0 ? work.exec_params(queries::kBoard, limit)
                                             : work.exec_params(queries::kBoardSince, since, limit);
        std::vector<Entry> entries;
        for (const pqxx::row& row : rows) {
            entries.push_back(entry_of(row, false));
            // Rows come in board order, so each rank is the row's position, starting at 1.
            entries.back().rank = static_cast<std::int64_t>(entries.size());
        }
        return entries;
    });
}

std::optional<Entry> PostgresStore::game(std::int64_t id) {
    std::optional<Entry> entry;
    {
        // The block ends this reader before rank() takes one of its own, so a single call never
        // holds two of the eight at once.
        Reader reader(*this);
        entry = reader.read([&](pqxx::transaction_base& work) -> std::optional<Entry> {
            const pqxx::result found = work.exec_params(queries::kGame, id);
            if (found.empty()) {
                return std::nullopt;
            }
            return entry_of(found[0], true);
        });
    }
    if (entry) {
        entry->rank = rank(*entry);
    }
    return entry;
}

bool PostgresStore::hide(std::int64_t id) {
    const std::lock_guard lock(writing_);
    auto& writer = connections_->writer;
    return on(writer, [&]() {
        pqxx::work work(connected(writer, address_, tables_made_));
        // kHide gives back the hidden game's name, or no row when no game has that ID, which
        // leaves the transaction uncommitted.
        const pqxx::result hidden = work.exec_params(queries::kHide, id);
        if (hidden.empty()) {
            return false;
        }
        const std::string name = hidden[0][0].as<std::string>();
        // Both queries run in the same transaction as the hide, for the hidden game's name.
        work.exec_params(queries::kForgetBest, name);
        work.exec_params(queries::kFindBest, name);
        work.commit();
        return true;
    });
}

}  // namespace bomo::board
