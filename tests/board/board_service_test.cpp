/*
 * Drives BoardService end to end over a real SqliteStore in a fresh temporary folder. Games go in
 * as JSON bodies through send and come back through game and board, and each answer's status and
 * JSON body are checked. Every send passes the fixed wall clock kNow and a steady-clock
 * millisecond count. The service is built with the per-address limit that the rate test counts on.
 * Scoring games come from the played_game helpers, so the score the service replays can be
 * compared with the score the game itself showed.
 */
#include "board/board_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "board/sqlite_store.h"
#include "record/link_code.h"
#include "record/record.h"
#include "record/zlib_deflate.h"
#include "tests/board/played_game.h"

namespace {

using namespace bomo;
using namespace bomo::board;
using board_test::played_game;
using nlohmann::json;

// A fixed wall clock for every send and board query, so the week board and the entries' send times
// never depend on when the tests run.
constexpr std::int64_t kNow = 1704672000 + 3600;

// Encodes events as the link a page would send; the tests compare an entry's stored link with this
// encoding of the events it should hold.
std::string link_of(const std::vector<GameEvent>& events) {
    ZlibDeflate deflate;
    return encode_link(events, deflate);
}

// A game of standing still: ticks with no key, which the service plays to its own end (tick 296 in
// the first test).
std::vector<GameEvent> idle(int ticks) {
    return std::vector<GameEvent>(static_cast<std::size_t>(ticks), GameEvent::tick());
}

class BoardServiceTest : public testing::Test {
  protected:
    // The folder name joins the process id and the test name, so tests never share a database. The
    // comma expression in store_'s initializer wipes any leftover folder before SqliteStore opens
    // it, which works because folder_ is declared before store_. The {6} given to the service is
    // the sends a minute from one address that the rate test counts on.
    BoardServiceTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("bomo-service-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())),
          store_((std::filesystem::remove_all(folder_), folder_)),
          service_(store_, {6}) {}
    // Clears the folder so no test's games outlive it.
    ~BoardServiceTest() override { std::filesystem::remove_all(folder_); }

    // Sends a JSON body from one address at kNow; steady_ms is the clock the per-address limit
    // counts on, so the rate test passes its own values.
    Answer send(const json& body, const std::string& from = "10.0.0.1",
                std::int64_t steady_ms = 0) {
        return service_.send(body.dump(), from, kNow, steady_ms);
    }

    std::filesystem::path folder_;
    SqliteStore store_;
    BoardService service_;
};

TEST_F(BoardServiceTest, AGameSentIsReplayedRankedAndTheSameEventsAgainAreTheSameEntry) {
    const std::string link = link_of(idle(400));
    const Answer sent = send({{"name", "Ann"}, {"link", link}, {"score", 999}});
    ASSERT_EQ(sent.status, 201) << sent.body;
    const json entry = json::parse(sent.body);
    // Standing still, the game ends on tick 296 with no point; the score
    // sent beside the link is never read.
    EXPECT_EQ(entry["score"], 0);
    EXPECT_EQ(entry["ticks"], 296);
    EXPECT_EQ(entry["rank"], 1);
    EXPECT_EQ(entry["name"], "Ann");
    EXPECT_EQ(entry["link"], link_of(idle(296)));
    EXPECT_EQ(entry["practice"], false);
    // An entry carries exactly seven fields.
    EXPECT_EQ(entry.size(), 7u);

    // The same 296 ticks as a record, from another address and name, get 200 and the first entry
    // with its id and name unchanged, because equal events are one entry.
    const Answer again =
        send({{"name", "Bob"}, {"record", record_of_events(idle(296))}}, "10.0.0.2");
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(json::parse(again.body)["id"], entry["id"]);
    EXPECT_EQ(json::parse(again.body)["name"], "Ann");

    const Answer got = service_.game(std::to_string(entry["id"].get<std::int64_t>()));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(json::parse(got.body), entry);
    // The week board with a limit of "20" holds that one entry, field for field as the send
    // answered it.
    const Answer board = service_.board(std::string_view("week"), std::string_view("20"), kNow);
    EXPECT_EQ(json::parse(board.body)["entries"], json::array({entry}));
}

TEST_F(BoardServiceTest, ABetterGameRanksFirst) {
    ASSERT_EQ(send({{"name", "Ann"}, {"link", link_of(idle(300))}}).status, 201);
    // Two points and then a loss, with a tick bound high enough for the game to end on its own.
    const auto scoring = played_game(2, storm::ScriptedPlayer::Then::lose, 200000);
    const Answer better = send({{"name", "Cid"}, {"link", link_of(scoring)}}, "10.0.0.2");
    ASSERT_EQ(better.status, 201) << better.body;
    // The service's score must equal the score the game's own end box showed, which score_shown
    // replays separately.
    EXPECT_EQ(json::parse(better.body)["score"], board_test::score_shown(scoring).value_or(-1));
    EXPECT_EQ(json::parse(better.body)["rank"], 1);
    const json board = json::parse(service_.board(std::nullopt, std::nullopt, kNow).body);
    ASSERT_EQ(board["entries"].size(), 2u);
    EXPECT_EQ(board["entries"][0]["name"], "Cid");
    EXPECT_EQ(board["entries"][1]["rank"], 2);
}

TEST_F(BoardServiceTest, APracticeGameIsAnsweredAsOneKeptAndLeftOffTheBoards) {
    const auto scoring = played_game(2, storm::ScriptedPlayer::Then::lose, 200000);
    const Answer practised =
        send({{"name", "Cid"}, {"link", link_of(scoring)}, {"practice", true}}, "10.0.0.2");
    ASSERT_EQ(practised.status, 201) << practised.body;
    const json entry = json::parse(practised.body);
    EXPECT_EQ(entry["practice"], true);
    EXPECT_EQ(entry["rank"], nullptr);
    // Replayed as any game: the score is the rules'.
    EXPECT_EQ(entry["score"], board_test::score_shown(scoring).value_or(-1));
    const Answer got = service_.game(std::to_string(entry["id"].get<std::int64_t>()));
    ASSERT_EQ(got.status, 200);
    EXPECT_EQ(json::parse(got.body), entry);

    // A game at full pace, and one marked false, are ranked around it as
    // if it were not there.
    const Answer ann = send({{"name", "Ann"}, {"link", link_of(idle(300))}, {"practice", false}});
    ASSERT_EQ(ann.status, 201) << ann.body;
    EXPECT_EQ(json::parse(ann.body)["practice"], false);
    EXPECT_EQ(json::parse(ann.body)["rank"], 1);
    // One point, less than Cid's practice: first all the same.
    const auto one_point = played_game(1, storm::ScriptedPlayer::Then::lose, 200000);
    const Answer bob = send({{"name", "Bob"}, {"link", link_of(one_point)}}, "10.0.0.3");
    ASSERT_EQ(bob.status, 201) << bob.body;
    EXPECT_EQ(json::parse(bob.body)["rank"], 1);
    // Both the week board and the all-time board leave the practice game out, so Bob's one point
    // is first on each.
    for (const char* period : {"week", "all"}) {
        const json board =
            json::parse(service_.board(std::string_view(period), std::nullopt, kNow).body);
        ASSERT_EQ(board["entries"].size(), 2u) << period;
        EXPECT_EQ(board["entries"][0]["name"], "Bob") << period;
        EXPECT_EQ(board["entries"][1]["name"], "Ann") << period;
        EXPECT_EQ(board["entries"][1]["rank"], 2) << period;
    }
}

// One refused body: a label for failure output, the raw body, the status expected and the exact
// error line expected.
struct BadSend {
    const char* what;
    std::string body;
    int status;
    std::string line;
};

TEST_F(BoardServiceTest, BadSendsGetTheirStatusAndOneLineAndLeaveTheBoardUnchanged) {
    ASSERT_EQ(send({{"name", "Ann"}, {"link", link_of(idle(300))}}).status, 201);
    const std::string before = service_.board(std::nullopt, std::nullopt, kNow).body;

    const std::string good = link_of(idle(50));
    ZlibDeflate deflate;
    // Dropping the last two characters gives a link the decoder refuses. Its own reason becomes
    // the expected line, so the decoder's wording is not written into the test.
    const std::string cut = good.substr(0, good.size() - 2);
    const std::string cut_line = std::get<LinkError>(decode_link(cut, deflate)).reason;
    const std::string not_record = "# BOMO record 1\ntick\nfly away\n";
    const std::string not_record_line = std::get<RecordError>(read_record(not_record)).text();
    const std::string needs = "the body needs a name, and a link or a record";
    const std::string one_of = "the body needs a link or a record, one of them";
    // The first four bodies are not JSON at all. The rest are JSON with a missing, mistyped or bad
    // field, a link or record that does not replay, or a body over kMaxSendBytes, which is the
    // only case that gets 413.
    const std::vector<BadSend> cases{
        {"an empty body", "", 400, "the body is not JSON"},
        {"no JSON", "name=Ann", 400, "the body is not JSON"},
        {"JSON cut short", R"({"name": "Ann", "link": ")", 400, "the body is not JSON"},
        {"not UTF-8", "{\"name\": \"A\xff\", \"link\": \"" + good + "\"}", 400,
         "the body is not JSON"},
        {"an array", "[1, 2]", 400, needs},
        {"no name", json{{"link", good}}.dump(), 400, needs},
        {"a number for a name", json{{"name", 5}, {"link", good}}.dump(), 400, needs},
        {"a name as an object", json{{"name", {{"a", 1}}}, {"link", good}}.dump(), 400, needs},
        {"no game", json{{"name", "Ann"}}.dump(), 400, one_of},
        {"a link and a record", json{{"name", "Ann"}, {"link", good}, {"record", "x"}}.dump(), 400,
         one_of},
        {"a link that is a number", json{{"name", "Ann"}, {"link", 7}}.dump(), 400,
         "the link is not text"},
        {"a record that is a list", json{{"name", "Ann"}, {"record", json::array()}}.dump(), 400,
         "the record is not text"},
        {"practice as text", json{{"name", "Ann"}, {"link", good}, {"practice", "yes"}}.dump(), 400,
         "practice is true or false"},
        {"practice as a number", json{{"name", "Ann"}, {"link", good}, {"practice", 1}}.dump(), 400,
         "practice is true or false"},
        {"an empty name", json{{"name", ""}, {"link", good}}.dump(), 400, "the name is empty"},
        {"a name of 25", json{{"name", std::string(25, 'n')}, {"link", good}}.dump(), 400,
         "the name is longer than 24 characters"},
        {"a name with a line feed", json{{"name", "Ann\nBob"}, {"link", good}}.dump(), 400,
         "the name holds a character that does not print"},
        {"a link of nothing", json{{"name", "Ann"}, {"link", "%%%"}}.dump(), 400,
         "this is not a link of a game"},
        {"a link cut short", json{{"name", "Ann"}, {"link", cut}}.dump(), 400, cut_line},
        {"a record that is not one", json{{"name", "Ann"}, {"record", not_record}}.dump(), 400,
         not_record_line},
        {"a body over its bound", std::string(kMaxSendBytes + 1, ' '), 413,
         "the game is too large to send"},
        {"nesting deep", std::string(100000, '[') + std::string(100000, ']'), 400, needs},
    };
    int address = 0;
    for (const BadSend& one : cases) {
        const Answer answer =
            service_.send(one.body, "10.1.0." + std::to_string(++address), kNow, 0);
        EXPECT_EQ(answer.status, one.status) << one.what;
        const json body = json::parse(answer.body);
        EXPECT_EQ(body, json({{"error", one.line}})) << one.what;
        // Every error line holds no line feed, including the decoder's and the reader's lines
        // taken above.
        EXPECT_EQ(one.line.find('\n'), std::string::npos) << one.what;
    }
    // No refused body reached the store: both boards are byte for byte what they were after Ann's
    // game.
    EXPECT_EQ(service_.board(std::nullopt, std::nullopt, kNow).body, before);
    EXPECT_EQ(service_.board(std::string_view("week"), std::nullopt, kNow).body, before);
}

TEST_F(BoardServiceTest, MoreThanAFewSendsAMinuteFromOneAddressWaitWithRetryAfter) {
    const json body{{"name", "Ann"}, {"link", link_of(idle(300))}};
    // Six sends from one address at steady 1000 ms all pass, whatever status the repeats of the
    // same game get.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(send(body, "10.0.0.9", 1000).status, 429) << i;
    }
    const Answer refused = send(body, "10.0.0.9", 1000);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(json::parse(refused.body),
              json({{"error", "too many sends from this address; wait a little"}}));
    // Six a minute: one more comes back after ten seconds.
    EXPECT_EQ(refused.retry_after, 10);
    // Another address keeps its own count.
    EXPECT_NE(send(body, "10.0.0.8", 1000).status, 429);
    // At six a minute, one send is freed 10000 ms after the refused one. At 1000 + 9000 ms the
    // address still waits, and at 1000 + 10000 ms it is let through.
    EXPECT_EQ(send(body, "10.0.0.9", 1000 + 9000).status, 429);
    EXPECT_NE(send(body, "10.0.0.9", 1000 + 10000).status, 429);
}

// A board query the service refuses; nullopt stands for a parameter left out.
struct BadQuery {
    std::optional<std::string_view> period;
    std::optional<std::string_view> limit;
    std::string line;
};

TEST_F(BoardServiceTest, BadBoardQueriesAndUnknownGamesAreRefused) {
    // Limits below 1, above 100, with trailing text, or empty all share one line; an unknown
    // period has its own.
    for (const BadQuery& one : std::vector<BadQuery>{
             {std::string_view("month"), std::nullopt, "the period is all or week"},
             {std::nullopt, std::string_view("0"), "the limit is a whole number from 1 to 100"},
             {std::nullopt, std::string_view("101"), "the limit is a whole number from 1 to 100"},
             {std::nullopt, std::string_view("5x"), "the limit is a whole number from 1 to 100"},
             {std::nullopt, std::string_view(""), "the limit is a whole number from 1 to 100"},
         }) {
        const Answer answer = service_.board(one.period, one.limit, kNow);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(json::parse(answer.body), json({{"error", one.line}}));
    }
    // The store is empty here, so even id 1 is unknown. Zero, negative, non-numeric, over 64 bits
    // and empty ids all get the same 404.
    for (const char* id : {"1", "0", "-1", "abc", "99999999999999999999", ""}) {
        const Answer answer = service_.game(id);
        EXPECT_EQ(answer.status, 404) << id;
        EXPECT_EQ(json::parse(answer.body), json({{"error", "no such game"}})) << id;
    }
}

}  // namespace
