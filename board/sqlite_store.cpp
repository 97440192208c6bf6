/*
 * Implements Store on one SQLite file, using the shared statements of store_queries. Writes go
 * through the single writer connection under writing_, each inside a Transaction; reads take a
 * pooled connection through Reader, and the pool opens another connection when it is empty.
 * Statement and Transaction own their SQLite handles and turn every failing result into StoreDown.
 * keep and hide maintain the best table in the same transaction as the games table, so a rank and
 * the all-time board always read a consistent best row for each name.
 */
#include "board/sqlite_store.h"

#include <sqlite3.h>

#include <optional>
#include <string>

#include "board/store_queries.h"

namespace bomo::board {

namespace {

// Uses the connection's last error message; a null db means sqlite3_open_v2 could not even
// allocate one.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StoreDown("SQLite: " + what + ": " +
                    (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

// For statements that return no rows; SQLite's message is copied before it is freed, then thrown.
void run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "failed";
        sqlite3_free(message);
        throw StoreDown("SQLite: " + reason);
    }
}

// A prepared statement, its values bound by their names ($1, $2, ...).
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            fail(db, "prepare");
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int number, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index(number), value));
        return *this;
    }
    Statement& bind(int number, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the step.
        check(sqlite3_bind_text(statement_, index(number), value.data(),
                                static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row comes.
    bool step() {
        // SQLITE_BUSY left over after the busy timeout, like any other failing result, throws
        // StoreDown.
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            fail(db_, "step");
        }
        return false;
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // A NULL column gives an empty string; the length comes from sqlite3_column_bytes, so embedded
    // NUL bytes are kept.
    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes != nullptr
                   ? std::string(bytes,
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

  private:
    // Maps "$3" to SQLite's parameter index; a number that the SQL does not use throws instead of
    // leaving a value unbound.
    int index(int number) const {
        const std::string name = "$" + std::to_string(number);
        const int found = sqlite3_bind_parameter_index(statement_, name.c_str());
        if (found == 0) {
            throw StoreDown("SQLite: no parameter " + name);
        }
        return found;
    }
    void check(int result) {
        if (result != SQLITE_OK) {
            fail(db_, "bind");
        }
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Column order is that of kGame and kGameByDigest. The board queries return only six columns, so
// they pass with_hidden false, which leaves columns 6 and 7 unread and both marks false.
Entry entry_of(const Statement& row, bool with_hidden) {
    Entry entry;
    entry.id = row.integer(0);
    entry.score = row.integer(1);
    entry.ticks = row.integer(2);
    entry.last_drop_tick = row.integer(3);
    entry.name = row.text(4);
    entry.link = row.text(5);
    entry.hidden = with_hidden && row.integer(6) != 0;
    entry.practice = with_hidden && row.integer(7) != 0;
    return entry;
}

// NOMUTEX leaves the connection without its own locking: the store hands each connection to one
// thread at a time, through writing_ or the pool. The 10 s busy timeout waits out locks held by
// other connections. A handle that failed to open can still exist, so it is closed.
sqlite3* open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreDown("SQLite: cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// A database made before games were marked as practice gains the mark, each
// of its games a game at full pace.
void add_practice_mark(sqlite3* db) {
    Statement has(db, "SELECT COUNT(*) FROM pragma_table_info('games') WHERE name = 'practice'");
    if (has.step() && has.integer(0) == 0) {
        run(db, (std::string("ALTER TABLE games ADD COLUMN ") + queries::kPracticeColumn).c_str());
    }
}

// Rolls back a transaction left open by a failure.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at BEGIN, so any wait for it happens there and not partway
    // through the writes.
    explicit Transaction(sqlite3* db) : db_(db) { run(db, "BEGIN IMMEDIATE"); }
    // Runs when commit() was not reached, for example after a throw, so nothing of the batch
    // remains; a failing rollback is ignored.
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        run(db_, "COMMIT");
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

}  // namespace

// Takes a pooled connection under pool_, or opens a new one outside the lock when the pool is
// empty, and gives it back on destruction. The pool grows to the largest number of readers open at
// once, and its connections are closed only by the store's destructor.
class SqliteStore::Reader {
  public:
    explicit Reader(SqliteStore& store) : store_(store) {
        {
            const std::lock_guard lock(store.pool_);
            if (!store.readers_.empty()) {
                db_ = store.readers_.back();
                store.readers_.pop_back();
                return;
            }
        }
        db_ = open(store.file_);
    }
    ~Reader() {
        const std::lock_guard lock(store_.pool_);
        store_.readers_.push_back(db_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* db() const { return db_; }

  private:
    SqliteStore& store_;
    sqlite3* db_ = nullptr;
};

SqliteStore::SqliteStore(const std::filesystem::path& folder) : file_(folder / "board.sqlite") {
    std::error_code error;
    // The error_code overload does not throw; a folder that cannot be made surfaces as open's
    // failure.
    std::filesystem::create_directories(folder, error);
    try {
        writer_ = open(file_);
        // WAL lets the readers' connections read while the writer writes.
        run(writer_, "PRAGMA journal_mode = WAL");
        run(writer_,
            "CREATE TABLE IF NOT EXISTS games ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " digest TEXT NOT NULL UNIQUE,"
            " name TEXT NOT NULL,"
            " score INTEGER NOT NULL,"
            " ticks INTEGER NOT NULL,"
            " last_drop INTEGER NOT NULL,"
            " link TEXT NOT NULL,"
            " sent_at INTEGER NOT NULL,"
            " hidden INTEGER NOT NULL DEFAULT 0,"
            " practice INTEGER NOT NULL DEFAULT 0)");
        // Runs after CREATE TABLE: a new table has the column already, while an older one gains it
        // here.
        add_practice_mark(writer_);
        run(writer_, queries::kGamesSent);
        run(writer_, queries::kBestTable);
        run(writer_, queries::kBestOrder);
        // A commit is on the disk before keep() returns.
        run(writer_, "PRAGMA synchronous = FULL");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the writer is closed here.
        sqlite3_close(writer_);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    for (sqlite3* reader : readers_) {
        sqlite3_close(reader);
    }
    sqlite3_close(writer_);
}

// The whole batch shares one transaction: a throw on any game rolls back every game of the batch.
std::vector<Kept> SqliteStore::keep(std::span<const NewGame> games) {
    const std::lock_guard lock(writing_);
    std::vector<Kept> kept;
    Transaction transaction(writer_);
    for (const NewGame& game : games) {
        Statement insert(writer_, queries::kInsert);
        insert.bind(1, game.digest).bind(2, game.name).bind(3, game.score).bind(4, game.ticks);
        insert.bind(5, game.last_drop_tick).bind(6, game.link).bind(7, game.sent_at);
        insert.bind(8, std::int64_t{game.practice ? 1 : 0});
        // RETURNING yields a row only when the insert happened; a digest that is kept already
        // conflicts and yields none.
        const bool created = insert.step();
        // The game is read back by digest in either case, so a duplicate returns the entry kept
        // first, with its own name, score and hidden mark.
        Statement find(writer_, queries::kGameByDigest);
        find.bind(1, game.digest);
        if (!find.step()) {
            throw StoreDown("SQLite: a game kept is not found");
        }
        kept.push_back({entry_of(find, true), created});
        const Entry& entry = kept.back().entry;
        // Only a new game that is not practice can change best; a duplicate was weighed when it
        // was first kept. kBetter replaces the name's row only when this game comes first.
        if (created && !entry.practice) {
            Statement better(writer_, queries::kBetter);
            better.bind(1, entry.name)
                .bind(2, entry.score)
                .bind(3, entry.last_drop_tick)
                .bind(4, entry.id);
            better.step();
        }
    }
    transaction.commit();
    return kept;
}

std::optional<std::int64_t> SqliteStore::rank(const Entry& entry) {
    // Answered without a query, since these games have no rank.
    if (entry.hidden || entry.practice) {
        return std::nullopt;
    }
    const Reader reader(*this);
    Statement rank(reader.db(), queries::kRank);
    rank.bind(1, entry.name).bind(2, entry.score).bind(3, entry.last_drop_tick).bind(4, entry.id);
    rank.step();
    // COUNT always returns one row: with two other names' best games ahead, the rank is 3.
    return 1 + rank.integer(0);
}

std::vector<Entry> SqliteStore::board(std::int64_t since, int limit) {
    const Reader reader(*this);
    std::optional<Statement> board;
    // since at 0 or below reads the best table for all time; otherwise each name's best is
    // computed from games sent since then.
    if (since <= 0) {
        board.emplace(reader.db(), queries::kBoard);
        board->bind(1, limit);
    } else {
        board.emplace(reader.db(), queries::kBoardSince);
        board->bind(1, since).bind(2, limit);
    }
    std::vector<Entry> entries;
    while (board->step()) {
        entries.push_back(entry_of(*board, false));
        // The rank is the 1-based position in this list, that is, among the games sent since
        // `since`.
        entries.back().rank = static_cast<std::int64_t>(entries.size());
    }
    return entries;
}

std::optional<Entry> SqliteStore::game(std::int64_t id) {
    std::optional<Entry> entry;
    {
        const Reader reader(*this);
        Statement game(reader.db(), queries::kGame);
        game.bind(1, id);
        if (!game.step()) {
            return std::nullopt;
        }
        entry = entry_of(game, true);
    }
    entry->rank = rank(*entry);
    return entry;
}

bool SqliteStore::hide(std::int64_t id) {
    const std::lock_guard lock(writing_);
    Transaction transaction(writer_);
    Statement hide(writer_, queries::kHide);
    hide.bind(1, id);
    // No row means no such id; the transaction's destructor rolls back the empty change.
    if (!hide.step()) {
        return false;
    }
    const std::string name = hide.text(0);
    // Steps the statement to its end before the next statements run; id is the key, so there is at
    // most one row.
    while (hide.step()) {
    }
    // Rebuilds the name's best row from its remaining visible games that are not practice, whether
    // or not the hidden game was the best; with none left, the name has no row and leaves the
    // all-time board.
    Statement forget(writer_, queries::kForgetBest);
    forget.bind(1, name);
    forget.step();
    Statement find(writer_, queries::kFindBest);
    find.bind(1, name);
    find.step();
    transaction.commit();
    return true;
}

}  // namespace bomo::board
