// A record or a link, read and watched without a window to its end, checked
// against the rules as it goes: what watching does with any file or link.
//   What holds: a record or a link that reads is watched to one of the
// ends a record can have (the game's end, the record's end, a difference
// from the rules; the viewer never stops it here), and a difference is told
// in one line of printable ASCII, whatever the record's lines held. A game watched to its end is
// recorded again as it plays; watching that record gives the same game, score and record byte for
// byte, and a record that held the rules' calls is that record itself.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/game.h"
#include "app/watch_game.h"
#include "record/link_code.h"
#include "record/record.h"
#include "record/record_check.h"
#include "record/record_writer.h"
#include "record/watch_flow.h"
#include "record/zlib_deflate.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/wound_platform.h"

namespace {

using namespace bomo;

struct Watched {
    WatchResult result;
    // The watched game's own record: its first line, then every event and
    // call as the rules handled and made them.
    std::string record;
};

Watched watch(const Record& record) {
    test_support::WoundPlatform desktop;
    desktop.give_up_after = std::chrono::hours(24 * 365);  // nobody closes it
    BuiltinFont font;
    StringRecordOut out;  // the game writes the record's first line itself
    GameUnderWatch under_watch(desktop, font, placeholder_pictures(), record, &out);
    if (const auto difference = under_watch.watched().open()) {
        return {{WatchResult::Ending::mismatch, 1, difference->text(), {}}, out.text()};
    }
    WatchFlow flow(under_watch.watched(), desktop, under_watch.game().pacer());
    Watched watched{flow.run(), out.text()};
    if (watched.result.ending == WatchResult::Ending::game_ended) {
        watched.result.score = under_watch.game().score();
    }
    return watched;
}

// The record in the bytes: a record's text, or a link (a page's address or
// a bare code).
std::optional<Record> read(std::string_view text) {
    auto record = read_record(text);
    if (auto* read = std::get_if<Record>(&record)) {
        return std::move(*read);
    }
    const auto code = link_code_of(text);
    if (!code) {
        return std::nullopt;
    }
    ZlibDeflate deflate;
    auto decoded = decode_link(*code, deflate);
    if (!std::holds_alternative<std::vector<GameEvent>>(decoded)) {
        return std::nullopt;
    }
    auto linked = read_record(record_of_events(std::get<std::vector<GameEvent>>(decoded)));
    FUZZ_REQUIRE(std::holds_alternative<Record>(linked), "a link's game is no record");
    return std::get<Record>(std::move(linked));
}

bool holds_calls(const Record& record) {
    for (const RecordLine& line : record.lines) {
        if (!line.event) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) {
        return 0;
    }
    const Watched first = watch(*record);
    using Ending = WatchResult::Ending;
    const Ending ending = first.result.ending;
    FUZZ_REQUIRE(ending != Ending::stopped, "stopped with nobody watching");
    FUZZ_REQUIRE((ending == Ending::mismatch) == (first.result.status == 1));
    if (ending == Ending::mismatch) {
        FUZZ_REQUIRE(!first.result.line.empty() && fuzz::printable_ascii(first.result.line, 400),
                     first.result.line);
    }
    // The seeds' games with their calls: BOMO_FUZZ_KEEP_WATCHED=FILE keeps
    // the last game watched to its end.
    if (const char* keep = std::getenv("BOMO_FUZZ_KEEP_WATCHED");
        keep != nullptr && ending == Ending::game_ended) {
        std::ofstream(keep, std::ios::binary) << first.record;
    }
    if (ending != Ending::game_ended) {
        return 0;
    }
    FUZZ_REQUIRE(first.result.score.has_value());
    if (holds_calls(*record)) {
        FUZZ_REQUIRE(first.record == record_text(*record), "the watched game's record differs");
    }
    auto again = read_record(first.record);
    FUZZ_REQUIRE(std::holds_alternative<Record>(again), "the watched game's record does not read");
    const Watched second = watch(std::get<Record>(again));
    FUZZ_REQUIRE(second.result.ending == Ending::game_ended, second.result.line);
    FUZZ_REQUIRE(second.result.score == first.result.score);
    FUZZ_REQUIRE(second.record == first.record, "watched twice, two records");
    return 0;
}
