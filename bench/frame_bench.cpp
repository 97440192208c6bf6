// What one frame costs: the scene changes of an ordinary tick composed with
// compose_changes, the whole rule tick with its composition, the whole frame
// composed, and, as the floor to compare them with, one plain copy of a whole
// framebuffer.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/game.h"
#include "bench/bench_support.h"
#include "game/form1.h"
#include "scene/pictures.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"

namespace bomo::bench {
namespace {

constexpr double kPlayerLeft = 100;

// The scene changes of an ordinary tick, done to the scene directly: the
// player steps 5 pixels, the dummy and the nose 1, the score line is drawn
// again; then what changed is composed. Back and forth, so every frame is
// alike. The argument is the distance from the player to the dummy.
void BM_ComposeChanges_AfterTick(benchmark::State& state) {
    Scene scene(load_pictures(bomo::decode_gif));
    Framebuffer frame;
    BuiltinFont font;
    const TextMask score = font.render("SCORE0");
    const double bomo_left = kPlayerLeft + static_cast<double>(state.range(0));
    compose_changes(scene, frame);
    long pixels = 0;
    int step = 0;
    for (auto _ : state) {
        const int odd = step++ & 1;
        scene.set_text_position(0, 0);
        scene.draw_text(score);
        scene.move(Slot::hito, kPlayerLeft + 5 * odd, 112);
        scene.move(Slot::bomo, bomo_left - odd, 112);
        scene.move(Slot::kao, bomo_left - odd, 130 + odd);
        const Rect changed = compose_changes(scene, frame);
        pixels += static_cast<long>(changed.width()) * changed.height();
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/frame"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComposeChanges_AfterTick)->Arg(40)->Arg(250);

// The real tick through the window's services, and its frame composed and
// handed to a platform that shows nothing: all that the game's own code does
// per tick. The player walks back and forth, the dummy steps in and back.
void BM_TickAndCompose(benchmark::State& state) {
    BuiltinFont font;
    NullPlatform platform;
    Game game(platform, font, load_pictures(bomo::decode_gif));
    game.form().Form_Load();
    GameState& s = game.form().state();
    s.hito_x = kPlayerLeft;
    s.bomo_x = kPlayerLeft + static_cast<double>(state.range(0));
    game.pacer().present_changes();
    const long first_frame_pixels = platform.pixels;
    int step = 0;
    for (auto _ : state) {
        const int odd = step++ & 1;
        s.hito_dx = odd != 0 ? -5 : 5;
        s.bomo_x += 2 * odd;
        game.handlers().handle(GameEvent::tick());
    }
    benchmark::DoNotOptimize(platform.last_pixel);
    state.counters["pixels/frame"] =
        benchmark::Counter(static_cast<double>(platform.pixels - first_frame_pixels),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickAndCompose)->Arg(40)->Arg(250);

// The whole client area composed.
void BM_ComposeFull(benchmark::State& state) {
    Scene scene(load_pictures(bomo::decode_gif));
    Framebuffer frame;
    for (auto _ : state) {
        compose(scene, frame, layout::kClientArea);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFull);

// The floor: one whole 419 x 242 framebuffer copied, nothing else.
void BM_CopyFramebuffer(benchmark::State& state) {
    Framebuffer from;
    Framebuffer to;
    for (auto _ : state) {
        std::copy(from.pixels.begin(), from.pixels.end(), to.pixels.begin());
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long>(from.pixels.size() * sizeof(Rgb)));
}
BENCHMARK(BM_CopyFramebuffer);

}  // namespace
}  // namespace bomo::bench
