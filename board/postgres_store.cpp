#include "board/postgres_store.h"

#include <pqxx/pqxx>

#include "board/store_queries.h"

namespace bomo::board {

namespace {

Entry entry_of(const pqxx::row& row, bool with_hidden) {
    Entry entry;
    entry.id = row[0].as<std::int64_t>();
    entry.score = row[1].as<std::int64_t>();
    entry.ticks = row[2].as<std::int64_t>();
    entry.last_drop_tick = row[3].as<std::int64_t>();
    entry.name = row[4].as<std::string>();
    entry.link = row[5].as<std::string>();
    entry.hidden = with_hidden && row[6].as<int>() != 0;
    return entry;
}

std::optional<std::int64_t> rank_of(pqxx::transaction_base& work, const Entry& entry) {
    if (entry.hidden) {
        return std::nullopt;
    }
    const pqxx::row row =
        work.exec_params1(queries::kRank, entry.name, entry.score, entry.last_drop_tick, entry.id);
    return 1 + row[0].as<std::int64_t>();
}

// Runs `job` on the connection. A connection that has broken since its last
// use (the server restarted, say) is made again and the job runs once more:
// every job is safe to run twice, a game kept twice being the same entry.
// Any other failure of the database drops the connection and becomes
// StoreDown.
template <typename Job>
auto on(std::unique_ptr<pqxx::connection>& connection, Job&& job) {
    for (int attempt = 0;; ++attempt) {
        const bool was_open = connection != nullptr;
        try {
            return job();
        } catch (const pqxx::broken_connection& failure) {
            connection.reset();
            if (!was_open || attempt > 0) {
                throw StoreDown(std::string("PostgreSQL: ") + failure.what());
            }
        } catch (const pqxx::in_doubt_error& failure) {
            connection.reset();
            if (attempt > 0) {
                throw StoreDown(std::string("PostgreSQL: ") + failure.what());
            }
        } catch (const std::exception& failure) {
            connection.reset();
            throw StoreDown(std::string("PostgreSQL: ") + failure.what());
        }
    }
}

void make_table(pqxx::connection& connection) {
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
        " hidden INTEGER NOT NULL DEFAULT 0)");
    work.exec(
        "CREATE INDEX IF NOT EXISTS games_order ON games (hidden, score DESC, last_drop, id)");
    work.exec("CREATE INDEX IF NOT EXISTS games_sent ON games (sent_at)");
    work.commit();
}

}  // namespace

struct PostgresStore::Connections {
    std::unique_ptr<pqxx::connection> writer;
    std::unique_ptr<pqxx::connection> reader;
};

PostgresStore::PostgresStore(std::string address)
    : address_(std::move(address)), connections_(std::make_unique<Connections>()) {}

PostgresStore::~PostgresStore() = default;

namespace {

pqxx::connection& connected(std::unique_ptr<pqxx::connection>& connection,
                            const std::string& address, std::atomic<bool>& table_made) {
    if (!connection || !connection->is_open()) {
        connection = std::make_unique<pqxx::connection>(address);
        if (!table_made) {
            make_table(*connection);
            table_made = true;
        }
    }
    return *connection;
}

}  // namespace

std::vector<Kept> PostgresStore::keep(std::span<const NewGame> games) {
    const std::lock_guard lock(writing_);
    return on(connections_->writer, [&]() {
        pqxx::work work(connected(connections_->writer, address_, table_made_));
        std::vector<Kept> kept;
        for (const NewGame& game : games) {
            const pqxx::result inserted =
                work.exec_params(queries::kInsert, game.digest, game.name, game.score, game.ticks,
                                 game.last_drop_tick, game.link, game.sent_at);
            const pqxx::row row = work.exec_params1(queries::kGameByDigest, game.digest);
            kept.push_back({entry_of(row, true), !inserted.empty()});
        }
        for (Kept& one : kept) {
            one.entry.rank = rank_of(work, one.entry);
        }
        work.commit();
        return kept;
    });
}

std::vector<Entry> PostgresStore::board(std::int64_t since, int limit) {
    const std::lock_guard lock(reading_);
    return on(connections_->reader, [&]() {
        pqxx::read_transaction work(connected(connections_->reader, address_, table_made_));
        std::vector<Entry> entries;
        for (const pqxx::row& row : work.exec_params(queries::kBoard, since, limit)) {
            entries.push_back(entry_of(row, false));
            entries.back().rank = static_cast<std::int64_t>(entries.size());
        }
        return entries;
    });
}

std::optional<Entry> PostgresStore::game(std::int64_t id) {
    const std::lock_guard lock(reading_);
    return on(connections_->reader, [&]() -> std::optional<Entry> {
        pqxx::read_transaction work(connected(connections_->reader, address_, table_made_));
        const pqxx::result found = work.exec_params(queries::kGame, id);
        if (found.empty()) {
            return std::nullopt;
        }
        Entry entry = entry_of(found[0], true);
        entry.rank = rank_of(work, entry);
        return entry;
    });
}

bool PostgresStore::hide(std::int64_t id) {
    const std::lock_guard lock(writing_);
    return on(connections_->writer, [&]() {
        pqxx::work work(connected(connections_->writer, address_, table_made_));
        const pqxx::result changed = work.exec_params(queries::kHide, id);
        work.commit();
        return changed.affected_rows() > 0;
    });
}

}  // namespace bomo::board
