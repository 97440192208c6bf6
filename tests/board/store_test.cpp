// The same tests against both stores: SQLite in a temporary folder, and the
// PostgreSQL that tests/board/with_postgres.sh starts (BOMO_TEST_POSTGRES;
// the PostgreSQL cases are skipped without it).

#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>

#include "board/board_service.h"
#include "board/postgres_store.h"
#include "board/sqlite_store.h"
#include "board/store.h"

namespace {

using namespace bomo::board;

// Monday 8 January 2024, 00:00 UTC.
constexpr std::int64_t kMonday = 1704672000;

// The PostgreSQL database of the tests (BOMO_TEST_POSTGRES), its tables
// dropped; nothing where the tests have none.
const char* emptied_postgres() {
    const char* address = std::getenv("BOMO_TEST_POSTGRES");
    if (address != nullptr) {
        pqxx::connection connection(address);
        pqxx::work work(connection);
        work.exec("DROP TABLE IF EXISTS games, best");
        work.commit();
    }
    return address;
}

class StoreTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "SQLite") {
            // One folder of the temporary folder's own (a case's name holds a '/').
            std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '-');
            folder_ = std::filesystem::temp_directory_path() /
                      ("bomo-store-" + std::to_string(getpid()) + "-" + name);
            std::filesystem::remove_all(folder_);
            store_ = std::make_unique<SqliteStore>(folder_);
            return;
        }
        const char* address = emptied_postgres();
        if (address == nullptr) {
            GTEST_SKIP() << "no PostgreSQL here: run under tests/board/with_postgres.sh";
        }
        store_ = std::make_unique<PostgresStore>(address);
    }
    void TearDown() override {
        store_.reset();
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // Keeps one game and ranks it at once, as the board does.
    Kept keep(const NewGame& game) {
        Kept kept = store_->keep(std::span(&game, 1)).at(0);
        kept.entry.rank = store_->rank(kept.entry);
        return kept;
    }

    static NewGame game(const std::string& name, std::int64_t score, std::int64_t last_drop,
                        const std::string& digest, std::int64_t sent_at = kMonday + 100) {
        return {name, score, last_drop + 10, last_drop, "link-" + digest, digest, sent_at};
    }
    static NewGame practice(const std::string& name, std::int64_t score, std::int64_t last_drop,
                            const std::string& digest, std::int64_t sent_at = kMonday + 100) {
        NewGame made = game(name, score, last_drop, digest, sent_at);
        made.practice = true;
        return made;
    }

    std::vector<std::string> names(const std::vector<Entry>& entries) {
        std::vector<std::string> seen;
        for (const Entry& entry : entries) {
            seen.push_back(entry.name);
        }
        return seen;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, TheBoardOrdersByScoreThenSoonerLastDropThenFirstSentEachNameOnce) {
    const Kept ann = keep(game("ann", 5, 900, "a1"));
    keep(game("bob", 7, 1200, "b1"));
    keep(game("cid", 5, 800, "c1"));
    keep(game("dan", 5, 900, "d1"));
    const Kept ann_worse = keep(game("ann", 3, 100, "a2"));
    keep(game("bob", 7, 1200, "b2"));  // as good as bob's first: the first stays
    const auto board = store_->board(0, 20);
    EXPECT_EQ(names(board), (std::vector<std::string>{"bob", "cid", "ann", "dan"}));
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[0].link, "link-b1");
    EXPECT_EQ(board[2].id, ann.entry.id);
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].rank, static_cast<std::int64_t>(i + 1));
    }
    // A game's rank: its place among the other names' best games.
    EXPECT_EQ(ann.entry.rank, 1);        // alone when it came
    EXPECT_EQ(ann_worse.entry.rank, 4);  // behind bob, cid and dan
    EXPECT_EQ(store_->game(ann.entry.id)->rank, 3);
    EXPECT_EQ(names(store_->board(0, 2)), (std::vector<std::string>{"bob", "cid"}));
}

TEST_P(StoreTest, TheSameEventsAreTheSameEntry) {
    const Kept first = keep(game("ann", 4, 500, "same"));
    EXPECT_TRUE(first.created);
    const Kept again = keep(game("eve", 4, 500, "same"));
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.entry.id, first.entry.id);
    EXPECT_EQ(again.entry.name, "ann");
    // Twice in one transaction, too.
    const std::vector<NewGame> both{game("bob", 2, 10, "twice"), game("bob", 2, 10, "twice")};
    const auto kept = store_->keep(both);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].created);
    EXPECT_FALSE(kept[1].created);
    EXPECT_EQ(kept[0].entry.id, kept[1].entry.id);
    EXPECT_EQ(store_->board(0, 20).size(), 2u);
}

TEST_P(StoreTest, TheWeekBoardHoldsTheGamesSentSinceMondayInUtc) {
    keep(game("ann", 9, 100, "a-last-week", kMonday - 1));
    keep(game("ann", 2, 100, "a-this-week", kMonday));
    keep(game("bob", 5, 100, "b-last-week", kMonday - 3600));
    keep(game("cid", 1, 100, "c-this-week", kMonday + 6 * 86400 + 86399));
    const auto week = store_->board(week_start(kMonday + 3 * 86400), 20);
    EXPECT_EQ(names(week), (std::vector<std::string>{"ann", "cid"}));
    EXPECT_EQ(week.at(0).score, 2);
    EXPECT_EQ(names(store_->board(0, 20)), (std::vector<std::string>{"ann", "bob", "cid"}));
    EXPECT_EQ(store_->board(0, 20).at(0).score, 9);
}

TEST_P(StoreTest, AHiddenGameLeavesTheBoardAndIsKept) {
    const Kept best = keep(game("bob", 8, 100, "b-best"));
    keep(game("bob", 6, 100, "b-next"));
    keep(game("ann", 7, 100, "a"));
    ASSERT_TRUE(store_->hide(best.entry.id));
    const auto board = store_->board(0, 20);
    EXPECT_EQ(names(board), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(board.at(1).score, 6);
    const auto hidden = store_->game(best.entry.id);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_TRUE(hidden->hidden);
    EXPECT_FALSE(hidden->rank.has_value());
    EXPECT_EQ(hidden->score, 8);
    // Sent again, it stays the same entry, still off the board.
    const Kept again = keep(game("bob", 8, 100, "b-best"));
    EXPECT_FALSE(again.created);
    EXPECT_FALSE(again.entry.rank.has_value());
    EXPECT_FALSE(store_->hide(999999));
    EXPECT_FALSE(store_->game(999999).has_value());
}

TEST_P(StoreTest, APracticeGameIsKeptAndNeverRankedTheOthersRankedAroundIt) {
    keep(game("bob", 5, 100, "b"));
    keep(game("ann", 3, 100, "a"));
    // Better than every game on the board, at a slower pace: kept as sent,
    // with no rank, on neither board, and no one's rank moves for it.
    const Kept fast = keep(practice("cid", 9, 50, "c-practice"));
    EXPECT_TRUE(fast.created);
    EXPECT_TRUE(fast.entry.practice);
    EXPECT_FALSE(fast.entry.rank.has_value());
    // Ann's practice beats her ranked game, which stays her best.
    const Kept ann_practice = keep(practice("ann", 8, 50, "a-practice"));
    EXPECT_FALSE(ann_practice.entry.rank.has_value());
    const auto kept = store_->game(fast.entry.id);
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->practice);
    EXPECT_FALSE(kept->hidden);
    EXPECT_FALSE(kept->rank.has_value());
    EXPECT_EQ(kept->score, 9);
    EXPECT_EQ(kept->link, "link-c-practice");
    for (const std::int64_t since : {std::int64_t{0}, kMonday}) {
        const auto board = store_->board(since, 20);
        EXPECT_EQ(names(board), (std::vector<std::string>{"bob", "ann"})) << since;
        EXPECT_EQ(board.at(1).score, 3) << since;
        EXPECT_FALSE(board.at(0).practice);
    }
    // A game at full pace after them ranks among the ranked games only:
    // second behind bob, whatever cid practised.
    const Kept cid = keep(game("cid", 4, 100, "c"));
    EXPECT_FALSE(cid.entry.practice);
    EXPECT_EQ(cid.entry.rank, 2);
    EXPECT_EQ(names(store_->board(0, 20)), (std::vector<std::string>{"bob", "cid", "ann"}));
    // Hiding Ann's ranked game does not bring her practice game on: she
    // leaves the board.
    const auto ann = store_->board(0, 20).at(2);
    ASSERT_TRUE(store_->hide(ann.id));
    EXPECT_EQ(names(store_->board(0, 20)), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_EQ(names(store_->board(kMonday, 20)), (std::vector<std::string>{"bob", "cid"}));
    // The same events again, unmarked, are the same entry: still practice.
    const Kept again = keep(game("eve", 9, 50, "c-practice"));
    EXPECT_FALSE(again.created);
    EXPECT_TRUE(again.entry.practice);
    EXPECT_FALSE(again.entry.rank.has_value());
}

TEST_P(StoreTest, NamesAndLinksComeBackAsSent) {
    const std::string name = "\xe6\x97\xa5\xe6\x9c\xac Ren\xc3\xa9 <b>'; DROP TABLE games; --";
    const Kept kept = keep(game(name, 1, 1, "quoted"));
    EXPECT_EQ(store_->game(kept.entry.id)->name, name);
    EXPECT_EQ(store_->board(0, 1).at(0).name, name);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SqliteStoreFile, AGameKeptIsThereWhenTheStoreOpensAgain) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bomo-store-reopen-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::int64_t id = 0;
    {
        SqliteStore store(folder);
        const NewGame one{"ann", 3, 40, 30, "link", "digest", kMonday};
        id = store.keep(std::span(&one, 1)).at(0).entry.id;
    }
    SqliteStore store(folder);
    EXPECT_EQ(store.game(id)->score, 3);
    std::filesystem::remove_all(folder);
}

// An old database's game, opened with the practice mark: unmarked and
// ranked first, and still the board's first once a practice game of a
// higher score comes (the board of the games sent since `since`).
void old_game_stays_ranked_beside_practice(Store& store, const Entry& old, int opened,
                                           std::int64_t since) {
    EXPECT_FALSE(old.practice);
    EXPECT_EQ(old.rank, 1);
    NewGame better{"bob", 7, 40, 30, "link-new", "new-" + std::to_string(opened), kMonday};
    better.practice = true;
    const Kept kept = store.keep(std::span(&better, 1)).at(0);
    EXPECT_TRUE(kept.entry.practice);
    EXPECT_EQ(store.board(0, 20).size(), 1u);
    EXPECT_EQ(store.board(since, 20).at(0).name, "ann");
}

// A board's database from before the practice mark: its games stay, ranked
// as they were, and practice games are kept beside them.
TEST(SqliteStoreFile, ADatabaseFromBeforeThePracticeMarkGainsIt) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bomo-store-old-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "board.sqlite").c_str(), &db), SQLITE_OK);
        const char* old_schema =
            "CREATE TABLE games (id INTEGER PRIMARY KEY AUTOINCREMENT, digest TEXT NOT NULL "
            "UNIQUE, name TEXT NOT NULL, score INTEGER NOT NULL, ticks INTEGER NOT NULL, "
            "last_drop INTEGER NOT NULL, link TEXT NOT NULL, sent_at INTEGER NOT NULL, hidden "
            "INTEGER NOT NULL DEFAULT 0);"
            "CREATE TABLE best (name TEXT PRIMARY KEY, score BIGINT NOT NULL, last_drop BIGINT "
            "NOT NULL, id BIGINT NOT NULL);"
            "INSERT INTO games (digest, name, score, ticks, last_drop, link, sent_at) VALUES "
            "('old', 'ann', 4, 90, 80, 'link-old', 1704672100);"
            "INSERT INTO best VALUES ('ann', 4, 80, 1);";
        ASSERT_EQ(sqlite3_exec(db, old_schema, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    for (int opened = 0; opened < 2; ++opened) {  // and again, once it has the mark
        SqliteStore store(folder);
        const auto old = store.game(1);
        ASSERT_TRUE(old.has_value()) << opened;
        old_game_stays_ranked_beside_practice(store, *old, opened, 0);
    }
    std::filesystem::remove_all(folder);
}

TEST(PostgreSQLOldDatabase, GainsThePracticeMark) {
    const char* address = emptied_postgres();
    if (address == nullptr) {
        GTEST_SKIP() << "no PostgreSQL here: run under tests/board/with_postgres.sh";
    }
    {
        pqxx::connection connection(address);
        pqxx::work work(connection);
        work.exec(
            "CREATE TABLE games (id BIGSERIAL PRIMARY KEY, digest TEXT NOT NULL UNIQUE, name "
            "TEXT NOT NULL, score BIGINT NOT NULL, ticks BIGINT NOT NULL, last_drop BIGINT NOT "
            "NULL, link TEXT NOT NULL, sent_at BIGINT NOT NULL, hidden INTEGER NOT NULL DEFAULT "
            "0)");
        work.exec(
            "CREATE TABLE best (name TEXT PRIMARY KEY, score BIGINT NOT NULL, last_drop BIGINT "
            "NOT NULL, id BIGINT NOT NULL)");
        work.exec(
            "INSERT INTO games (digest, name, score, ticks, last_drop, link, sent_at) VALUES "
            "('old', 'ann', 4, 90, 80, 'link-old', 1704672100)");
        work.exec("INSERT INTO best SELECT name, score, last_drop, id FROM games");
        work.commit();
    }
    for (int opened = 0; opened < 2; ++opened) {  // and again, once it has the mark
        PostgresStore store(address);
        const auto board = store.board(0, 20);
        ASSERT_EQ(board.size(), 1u) << opened;
        const auto old = store.game(board.at(0).id);
        ASSERT_TRUE(old.has_value());
        old_game_stays_ranked_beside_practice(store, *old, opened, kMonday);
    }
}

struct WeekCase {
    std::int64_t at;
    std::int64_t monday;
};

TEST(WeekStart, IsMondayMidnightUtc) {
    for (const WeekCase one : {
             WeekCase{0, -3 * 86400},           // Thursday 1 January 1970
             WeekCase{1704067200, 1704067200},  // Monday 1 January 2024, 00:00
             WeekCase{1704671999, 1704067200},  // Sunday 7 January 2024, 23:59:59
             WeekCase{kMonday, kMonday},        // Monday 8 January 2024
             WeekCase{1709251199, 1708905600},  // Thursday 29 February 2024 -> Monday 26th
         }) {
        EXPECT_EQ(week_start(one.at), one.monday) << one.at;
    }
}

}  // namespace
