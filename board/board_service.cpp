/*
 * Answers the board's three requests, each as an HTTP status and a JSON body. A send goes through
 * checks in turn: rate, size, JSON shape, name, then a replay of the game. The first check that
 * fails gives a refusal. A game that passes is stored through the GameKeeper and then ranked
 * through the store. Listing the board and fetching one game read the store directly, and a
 * StoreDown from any of them becomes a 503 with a retry time.
 */
#include "board/board_service.h"

#include <nlohmann/json.hpp>

#include "board/board_name.h"
#include "board/replayed_game.h"
#include "board/whole_number.h"

namespace bomo::board {

namespace {

using nlohmann::json;

// Given as retry_after with every 503.
constexpr int kStoreDownRetrySeconds = 5;

Answer refuse(int status, std::string_view line) {
    return {status, error_body(line), std::nullopt};
}

Answer store_down() {
    return {503, error_body("the board's database cannot be reached; try again soon"),
            kStoreDownRetrySeconds};
}

// An entry with no rank, such as a hidden or practice game, gets a JSON null.
json entry_json(const Entry& entry) {
    json rank = nullptr;
    if (entry.rank) {
        rank = *entry.rank;
    }
    return json{{"id", entry.id},
                {"rank", rank},
                {"score", entry.score},
                {"ticks", entry.ticks},
                {"name", entry.name},
                {"link", entry.link},
                {"practice", entry.practice}};
}

std::string dump(const json& value) {
    // replace puts U+FFFD in place of bytes that are not UTF-8 instead of throwing, so dumping
    // stored text does not fail on them.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::int64_t week_start(std::int64_t seconds) {
    constexpr std::int64_t kDay = 86400;
    std::int64_t days = seconds / kDay;
    // Division rounds toward zero, so a moment before 1970 would fall on the day after its own.
    // One day less puts it right: seconds = -1 gives days 0, then -1.
    if (seconds % kDay < 0) {
        --days;
    }
    // 1 January 1970 was a Thursday, three days after a Monday.
    const std::int64_t since_monday = ((days + 3) % 7 + 7) % 7;
    // Both % 7 steps keep since_monday in 0..6 even for negative days. For seconds = 0: days is 0,
    // since_monday is 3, and the result is -259200.
    return (days - since_monday) * kDay;
}

std::string error_body(std::string_view line) {
    return dump(json{{"error", std::string(line)}});
}

BoardService::BoardService(Store& store, Settings settings)
    : store_(store), keeper_(store), limiter_(settings.sends_per_minute) {}

Answer BoardService::send(std::string_view body, const std::string& address, std::int64_t now,
                          std::int64_t steady_ms) {
    // The rate is checked before the body is looked at, so bad or oversized sends count against an
    // address as good ones do.
    if (const auto wait = limiter_.take(address, steady_ms)) {
        Answer answer = refuse(429, "too many sends from this address; wait a little");
        answer.retry_after = *wait;
        return answer;
    }
    if (body.size() > kMaxSendBytes) {
        return refuse(413, "the game is too large to send");
    }
    // A send is one object of strings: anything deeper is dropped as it is
    // read, so that nesting costs nothing.
    const json sent = json::parse(
        body, [](int depth, json::parse_event_t, json&) { return depth <= 1; }, false);
    // With exceptions turned off, text that is not JSON parses to a discarded value instead of
    // throwing.
    if (sent.is_discarded()) {
        return refuse(400, "the body is not JSON");
    }
    if (!sent.is_object() || !sent.contains("name") || !sent["name"].is_string()) {
        return refuse(400, "the body needs a name, and a link or a record");
    }
    const bool has_link = sent.contains("link");
    const bool has_record = sent.contains("record");
    // Both at once is refused as well as neither.
    if (has_link == has_record) {
        return refuse(400, "the body needs a link or a record, one of them");
    }
    // A game played at a slower pace comes marked so, to be kept and never
    // ranked; a send without the mark is a game like any other.
    const auto mark = sent.find("practice");
    if (mark != sent.end() && !mark->is_boolean()) {
        return refuse(400, "practice is true or false");
    }
    const bool practice = mark != sent.end() && mark->get<bool>();
    const json& game_text = has_link ? sent["link"] : sent["record"];
    if (!game_text.is_string()) {
        return refuse(400, has_link ? "the link is not text" : "the record is not text");
    }
    auto name = board_name(sent["name"].get_ref<const std::string&>());
    if (const auto* refusal = std::get_if<NameRefusal>(&name)) {
        return refuse(400, refusal->reason);
    }
    const std::string& text = game_text.get_ref<const std::string&>();
    // The replay checks the game text and gives its score, ticks, last drop's tick, link and
    // digest.
    auto replayed = has_link ? replay_link(text) : replay_record(text);
    if (const auto* refusal = std::get_if<GameRefusal>(&replayed)) {
        return refuse(400, refusal->reason);
    }
    ReplayedGame& game = std::get<ReplayedGame>(replayed);
    NewGame keep{std::get<std::string>(std::move(name)),
                 game.score,
                 game.ticks,
                 game.last_drop_tick,
                 std::move(game.link),
                 std::move(game.digest),
                 now,
                 practice};
    try {
        // Blocks until the keeper's batch is committed. A game whose digest is already stored
        // comes back as that entry with created false, hence 200 rather than 201.
        Kept kept = keeper_.keep(std::move(keep));
        // Ranked once it is stored, beside the other senders' games.
        kept.entry.rank = store_.rank(kept.entry);
        return {kept.created ? 201 : 200, dump(entry_json(kept.entry)), std::nullopt};
    } catch (const StoreDown&) {
        return store_down();
    }
}

Answer BoardService::board(std::optional<std::string_view> period,
                           std::optional<std::string_view> limit, std::int64_t now) {
    std::int64_t since = 0;
    // No period, or "all", lists every game, from since 0.
    if (period && *period == "week") {
        since = week_start(now);
    } else if (period && *period != "all") {
        return refuse(400, "the period is all or week");
    }
    std::int64_t count = kBoardDefaultLimit;
    if (limit) {
        // With no limit the board has 20 entries; "0", "101" or "ten" are refused.
        const auto number = whole_number(*limit, 1, kBoardMaxLimit);
        if (!number) {
            return refuse(400, "the limit is a whole number from 1 to 100");
        }
        count = *number;
    }
    try {
        json entries = json::array();
        for (const Entry& entry : store_.board(since, static_cast<int>(count))) {
            entries.push_back(entry_json(entry));
        }
        return {200, dump(json{{"entries", std::move(entries)}}), std::nullopt};
    } catch (const StoreDown&) {
        return store_down();
    }
}

Answer BoardService::game(std::string_view id) {
    const auto number = whole_number(id, 1, INT64_MAX);
    // An ID that is not a whole number of at least 1 is answered exactly as a missing game.
    if (!number) {
        return refuse(404, "no such game");
    }
    try {
        const auto entry = store_.game(*number);
        // A hidden game is a 404 too, the same answer as for an ID never used.
        if (!entry || entry->hidden) {
            return refuse(404, "no such game");
        }
        return {200, dump(entry_json(*entry)), std::nullopt};
    } catch (const StoreDown&) {
        return store_down();
    }
}

}  // namespace bomo::board
