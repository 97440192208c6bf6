// What enlarging costs a window at a larger scale: the changed part of an
// ordinary tick (the dummy with its nose stepping, 34 x 64 pixels of the
// game) enlarged into a window's pixels at scale 1, 3 and 8, and the whole
// frame with its border on full screens of 1920 x 1080 (scale 4) and
// 3840 x 2160 (scale 8), as after Alt+Enter or an expose.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scene/enlarge.h"
#include "scene/layout.h"

namespace bomo::bench {
namespace {

Framebuffer patterned_frame() {
    Framebuffer frame;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        frame.pixels[i] = static_cast<Rgb>(i * 2654435761u) & 0xFFFFFF;
    }
    return frame;
}

void BM_Enlarge_TickChange(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    const Framebuffer frame = patterned_frame();
    const int width = layout::kClientWidth * scale;
    const int height = layout::kClientHeight * scale;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const PixelTarget target{pixels.data(), width, height, width};
    const Rect changed = Rect::of(300, 112, 34, 64);
    long drawn = 0;
    for (auto _ : state) {
        const Rect r = enlarge(frame, changed, {0, 0, scale}, target);
        drawn += static_cast<long>(r.width()) * r.height();
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/frame"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Enlarge_TickChange)->Arg(1)->Arg(3)->Arg(8);

void BM_Enlarge_WholeScreen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Framebuffer frame = patterned_frame();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const PixelTarget target{pixels.data(), width, height, width};
    const FramePlace place = centred_place(width, height, largest_scale_within(width, height));
    for (auto _ : state) {
        fill_outside(target, place.area(), kBorderColour);
        enlarge(frame, layout::kClientArea, place, target);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Enlarge_WholeScreen)->Args({1920, 1080})->Args({3840, 2160});

}  // namespace
}  // namespace bomo::bench
