// A send to the board, as its body arrives: read, checked, replayed and
// ranked, over a store held in memory.
//   What holds: every answer is 201, 200, 400 or 413 (each input comes from
// an address of its own, so none waits for its turn); a refusal is
// {"error": LINE} with LINE one line of printable ASCII, and keeps nothing;
// an entry's name is a name the board takes as it is, its score and ticks
// are those of its link replayed again, and the same body sent again is
// the same entry (200, the same ID).

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "board/board_name.h"
#include "board/board_service.h"
#include "board/replayed_game.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace bomo::board;
using nlohmann::json;

class MemoryStore final : public Store {
  public:
    std::vector<Kept> keep(std::span<const NewGame> games) override {
        std::vector<Kept> kept;
        for (const NewGame& game : games) {
            auto [place, created] =
                by_digest_.try_emplace(game.digest, static_cast<std::int64_t>(entries_.size() + 1));
            if (created) {
                entries_.push_back({place->second, 1, game.score, game.ticks, game.last_drop_tick,
                                    game.name, game.link, false});
            }
            kept.push_back({entries_.at(static_cast<std::size_t>(place->second - 1)), created});
        }
        return kept;
    }
    std::optional<std::int64_t> rank(const Entry&) override { return 1; }
    std::vector<Entry> board(std::int64_t, int) override { return entries_; }
    std::optional<Entry> game(std::int64_t id) override {
        if (id < 1 || id > static_cast<std::int64_t>(entries_.size())) {
            return std::nullopt;
        }
        return entries_[static_cast<std::size_t>(id - 1)];
    }
    bool hide(std::int64_t) override { return false; }
    std::size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, std::int64_t> by_digest_;
    std::vector<Entry> entries_;
};

constexpr std::int64_t kNow = 1704672000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static long sender = 0;
    const std::string body(reinterpret_cast<const char*>(data), size);
    MemoryStore store;
    BoardService service(store, {6});
    const Answer answer = service.send(body, "sender-" + std::to_string(++sender), kNow, 0);
    FUZZ_REQUIRE(answer.status == 201 || answer.status == 200 || answer.status == 400 ||
                     answer.status == 413,
                 std::to_string(answer.status));
    const json sent = json::parse(answer.body, nullptr, false);
    FUZZ_REQUIRE(sent.is_object(), answer.body);
    if (answer.status >= 400) {
        FUZZ_REQUIRE(sent.size() == 1 && sent.contains("error") && sent["error"].is_string(),
                     answer.body);
        FUZZ_REQUIRE(bomo::fuzz::printable_ascii(sent["error"].get<std::string>(), 400),
                     answer.body);
        FUZZ_REQUIRE(store.size() == 0, "a refused send kept a game");
        return 0;
    }
    FUZZ_REQUIRE(answer.status == 201 && store.size() == 1);
    const std::string name = sent["name"].get<std::string>();
    const auto again_name = board_name(name);
    FUZZ_REQUIRE(std::holds_alternative<std::string>(again_name) &&
                     std::get<std::string>(again_name) == name,
                 "the name kept is not one the board takes as it is");
    const auto replayed = replay_link(sent["link"].get<std::string>());
    FUZZ_REQUIRE(std::holds_alternative<ReplayedGame>(replayed), "the link kept does not replay");
    const ReplayedGame& game = std::get<ReplayedGame>(replayed);
    FUZZ_REQUIRE(sent["score"] == game.score && sent["ticks"] == game.ticks, answer.body);
    FUZZ_REQUIRE(game.link == sent["link"], "the link kept is not the one its events make");
    const Answer again = service.send(body, "sender-" + std::to_string(++sender), kNow, 0);
    FUZZ_REQUIRE(again.status == 200 && json::parse(again.body)["id"] == sent["id"], again.body);
    return 0;
}
