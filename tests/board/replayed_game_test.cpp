#include "board/replayed_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "record/link_code.h"
#include "record/record.h"
#include "record/zlib_deflate.h"
#include "tests/board/played_game.h"

namespace {

using namespace bomo;
using board::GameRefusal;
using board::ReplayedGame;
using board_test::played_game;
using storm::ScriptedPlayer;

std::vector<GameEvent> ticks(int count) {
    return std::vector<GameEvent>(static_cast<std::size_t>(count), GameEvent::tick());
}

ReplayedGame from_link(const std::vector<GameEvent>& events) {
    ZlibDeflate deflate;
    auto game = board::replay_link(encode_link(events, deflate));
    EXPECT_TRUE(std::holds_alternative<ReplayedGame>(game));
    return std::get<ReplayedGame>(std::move(game));
}

// Standing still at 32, the player meets the dummy on tick 296 (the distance
// falls from 25 to 24) and is shoved off the floor: the game ends there,
// score 0, and the ticks sent after it are no part of it.
TEST(ReplayedGame, AGameLeftAloneEndsOnTick296AndWhatFollowsIsNotPartOfIt) {
    const ReplayedGame game = from_link(ticks(400));
    EXPECT_TRUE(game.ended);
    EXPECT_EQ(game.ticks, 296);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.last_drop_tick, 0);
    EXPECT_EQ(game.events, ticks(296));
    EXPECT_EQ(game.digest, from_link(ticks(296)).digest);
    EXPECT_EQ(game.link, from_link(ticks(296)).link);
}

TEST(ReplayedGame, AGameStoppedBeforeItsEndKeepsEveryEventAndItsScoreSoFar) {
    const ReplayedGame game = from_link(ticks(295));
    EXPECT_FALSE(game.ended);
    EXPECT_EQ(game.ticks, 295);
    EXPECT_NE(game.digest, from_link(ticks(296)).digest);
}

// The scripted player knocks at least three dummies away (a strike near the
// right end can score twice), then walks home and is shoved off: the board
// ranks the score that the game's own "GAME OVER" box showed.
TEST(ReplayedGame, ScoresWhatTheRulesGiveAndTheTickOfTheLastDrop) {
    const auto events = played_game(3, ScriptedPlayer::Then::lose, 200000);
    const ReplayedGame game = from_link(events);
    ASSERT_TRUE(game.ended);
    const long shown = board_test::score_shown(events).value_or(-1);
    EXPECT_GE(shown, 3);
    EXPECT_EQ(game.score, shown);
    // The handler that raised the score to its last value came after
    // last_drop_tick ticks: the events before it score less (one strike
    // can score twice), and with it the final score.
    std::size_t next = 0;
    for (std::int64_t seen = 0; seen < game.last_drop_tick; ++next) {
        seen += events.at(next).kind == GameEvent::Kind::tick ? 1 : 0;
    }
    // From there, the first key-down that scores is the last drop.
    std::size_t drop = next;
    for (; drop < events.size(); ++drop) {
        std::vector<GameEvent> upto(events.begin(),
                                    events.begin() + static_cast<std::ptrdiff_t>(drop) + 1);
        if (board::replay_events(upto).score == shown) {
            break;
        }
    }
    ASSERT_LT(drop, events.size());
    EXPECT_NE(events[drop].kind, GameEvent::Kind::tick);
    std::vector<GameEvent> upto(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(drop));
    EXPECT_LT(board::replay_events(upto).score, shown);
    EXPECT_EQ(board::replay_events(upto).ticks, game.last_drop_tick);
    EXPECT_LT(game.last_drop_tick, game.ticks);
}

TEST(ReplayedGame, ARecordAndALinkOfTheSameEventsAreTheSameGame) {
    const auto events = played_game(1, ScriptedPlayer::Then::lose, 200000, 7);
    auto from_record = board::replay_record(record_of_events(events));
    ASSERT_TRUE(std::holds_alternative<ReplayedGame>(from_record));
    const ReplayedGame linked = from_link(events);
    EXPECT_EQ(std::get<ReplayedGame>(from_record).digest, linked.digest);
    EXPECT_EQ(std::get<ReplayedGame>(from_record).link, linked.link);
    EXPECT_EQ(std::get<ReplayedGame>(from_record).score, 1);
    // The page's address around the code is the same game too.
    auto addressed = board::replay_link("https://example.org/bomo.html#watch=" + linked.link);
    ASSERT_TRUE(std::holds_alternative<ReplayedGame>(addressed));
    EXPECT_EQ(std::get<ReplayedGame>(addressed).digest, linked.digest);
}

TEST(ReplayedGame, TheLinksThePageMadeReplay) {
    for (const char* name : {"short", "long"}) {
        std::ifstream file(std::string(BOMO_LINK_FIXTURES) + "/" + name + ".code");
        std::stringstream code;
        code << file.rdbuf();
        std::string text = code.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        auto game = board::replay_link(text);
        ASSERT_TRUE(std::holds_alternative<ReplayedGame>(game)) << name;
        std::ifstream record_file(std::string(BOMO_LINK_FIXTURES) + "/" + name + ".record");
        std::stringstream record;
        record << record_file.rdbuf();
        auto recorded = board::replay_record(record.str());
        ASSERT_TRUE(std::holds_alternative<ReplayedGame>(recorded)) << name;
        EXPECT_EQ(std::get<ReplayedGame>(game).digest, std::get<ReplayedGame>(recorded).digest)
            << name;
    }
}

TEST(ReplayedGame, WhatIsNoGameIsRefusedWithTheReaderLine) {
    ZlibDeflate deflate;
    const std::string code = encode_link(ticks(50), deflate);
    const std::string cut = code.substr(0, code.size() - 3);
    auto game = board::replay_link(cut);
    ASSERT_TRUE(std::holds_alternative<GameRefusal>(game));
    EXPECT_EQ(std::get<GameRefusal>(game).reason,
              std::get<LinkError>(decode_link(cut, deflate)).reason);

    auto not_link = board::replay_link("not a link at all");
    ASSERT_TRUE(std::holds_alternative<GameRefusal>(not_link));
    EXPECT_EQ(std::get<GameRefusal>(not_link).reason, "this is not a link of a game");

    const std::string text = "# BOMO record 1\ntick\njump 3\n";
    auto record = board::replay_record(text);
    ASSERT_TRUE(std::holds_alternative<GameRefusal>(record));
    EXPECT_EQ(std::get<GameRefusal>(record).reason,
              std::get<RecordError>(read_record(text)).text());
}

}  // namespace
