// Watching as with a viewer, on the longest game a person plays: a record of
// about 60,000 ticks (15.6 minutes), played by the scripted player. Opening
// it (the whole game played once and checked line by line, with the
// timeline learnt and the game kept every 64 ticks), going to random ticks
// of it (the 50th and 99th percentiles of their times), and the memory the
// kept games take. One rule tick's time is BM_Timer1_Timer of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "app/watch_game.h"
#include "bench/bench_support.h"
#include "record/record.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/storm/scripted_player.h"
#include "tests/storm/storm_run.h"

namespace bomo::bench {
namespace {

constexpr long kTicks = 60'000;

// The scripted player's game: three points, then it holds its ground,
// knocking the dummy back each time it comes, until near the end, when it
// lets the dummy shove it off.
std::vector<GameEvent> long_game() {
    const storm::ScriptedPlayer holding(3, storm::ScriptedPlayer::Then::hold);
    const storm::ScriptedPlayer losing(3, storm::ScriptedPlayer::Then::lose);
    storm::StormRun run;
    std::vector<GameEvent> events;
    std::vector<storm::Event> before;
    for (long tick = 0; tick < 2 * kTicks; ++tick) {
        before.clear();
        (tick < kTicks - 600 ? holding : losing).before_tick(run.state(), before);
        before.push_back(storm::Event::tick());
        for (const storm::Event& event : before) {
            const auto kind = event.kind == storm::Event::Kind::tick   ? GameEvent::Kind::tick
                              : event.kind == storm::Event::Kind::down ? GameEvent::Kind::key_down
                                                                       : GameEvent::Kind::key_up;
            events.push_back({kind, event.code, event.shift});
            run.apply(event);
            if (run.game_ended()) {
                return events;
            }
        }
    }
    return events;
}

Record read(const std::string& text) {
    return std::get<Record>(read_record(text));
}

// The game's record with every call in it, as the game writes it.
const Record& long_record() {
    static const Record record = [] {
        const Record events = read(record_of_events(long_game()));
        NullPlatform desktop;
        BuiltinFont font;
        StringRecordOut out;
        GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), events, &out);
        under_watch.watched().open();
        return read(out.text());
    }();
    return record;
}

const Record& long_link() {
    static const Record record = read(record_of_events(record_events(long_record())));
    return record;
}

// Opening with its check: the record with the calls (every line compared),
// or a link's events.
void open(benchmark::State& state, const Record& record) {
    std::size_t length = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        NullPlatform desktop;
        BuiltinFont font;
        GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), record, nullptr);
        if (under_watch.watched().open()) {
            state.SkipWithError("the record differs from its game");
            return;
        }
        length = under_watch.watched().timeline().length;
        bytes = under_watch.watched().snapshot_bytes();
    }
    state.counters["ticks"] = static_cast<double>(length);
    state.counters["snapshot_KiB"] = static_cast<double>(bytes) / 1024;
}

void BM_ViewerOpenRecord(benchmark::State& state) {
    open(state, long_record());
}
BENCHMARK(BM_ViewerOpenRecord)->Unit(benchmark::kMillisecond);

void BM_ViewerOpenLink(benchmark::State& state) {
    open(state, long_link());
}
BENCHMARK(BM_ViewerOpenLink)->Unit(benchmark::kMillisecond);

// Going to random ticks, one after another, each time to the frame shown:
// the median and the 99th percentile of 400 of them.
void BM_ViewerSeek(benchmark::State& state) {
    NullPlatform desktop;
    BuiltinFont font;
    GameUnderWatch under_watch(desktop, font, load_pictures(decode_gif), long_record(), nullptr);
    WatchedGame& watched = under_watch.watched();
    watched.open();
    std::mt19937 random(64);
    std::uniform_int_distribution<std::size_t> anywhere(0, watched.timeline().length);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        watched.go_to(anywhere(random));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(share * ms.size()))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
    state.counters["snapshot_KiB"] = static_cast<double>(watched.snapshot_bytes()) / 1024;
}
BENCHMARK(BM_ViewerSeek)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bomo::bench
