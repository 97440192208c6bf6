// A knock-away with one drop and a walk back: the dummy at 340, the player at
// 310, the nose low at 139, and a kick (key 88). The slide passes 384 after
// about 221 passes, the dummy drops, the player walks back from 310 to 32 and
// the next dummy slides on with the passes that are left.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "bench/bench_support.h"
#include "game/form1.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"

namespace bomo::bench {
namespace {

void set_up_the_kick(GameState& s) {
    s = GameState{};
    s.bomo_x = 340;
    s.hito_x = 310;
    s.kao_y = 139;
    s.kao_dy = 1;
}

// paced: whether the moves are composed and presented a frame at a time, as
// in the game (with a clock that stands still, so nothing waits), or only
// once at the end.
void knock_away(benchmark::State& state, bool paced) {
    BuiltinFont font;
    NullPlatform platform;
    Game game(platform, font, load_pictures(bomo::decode_gif));
    game.pacer().set_paced(paced);
    game.handlers().load();
    const long frames_before = platform.frames;
    for (auto _ : state) {
        set_up_the_kick(game.form().state());
        game.handlers().handle(GameEvent::down(88, 0));
        if (game.form().state().score != 1) {
            state.SkipWithError("the kick did not knock the dummy away");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(
        static_cast<double>(platform.frames - frames_before), benchmark::Counter::kAvgIterations);
}

void BM_KnockAway(benchmark::State& state) {
    knock_away(state, false);
}
BENCHMARK(BM_KnockAway)->Unit(benchmark::kMillisecond);

void BM_KnockAway_Composed(benchmark::State& state) {
    knock_away(state, true);
}
BENCHMARK(BM_KnockAway_Composed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bomo::bench
