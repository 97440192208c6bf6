// The rules alone: one frame tick with services that do nothing.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "game/form1.h"

namespace bomo::bench {
namespace {

// An ordinary tick: the player walks right, the dummy walks in, the nose
// bobs. The dummy is sent back before it comes near, so no tick shoves.
void BM_Timer1_Timer(benchmark::State& state) {
    NullServices services;
    Form1 form(services);
    form.Form_Load();
    GameState& s = form.state();
    for (auto _ : state) {
        if (s.bomo_x - s.hito_x < 100) {
            s.hito_x = 32;
            s.bomo_x = 352;
        }
        s.hito_dx = 5;
        form.Timer1_Timer();
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Timer1_Timer);

}  // namespace
}  // namespace bomo::bench
