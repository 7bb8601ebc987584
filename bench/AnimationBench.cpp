// What her animation costs a frame: one idle motion frame alone, a drag pose, one engine update with
// the blink and breathing tweens, and one whole frame (update and draw of the scene by the software
// renderer at both content scales), each against the 16.7 ms budget of a frame at 60 frames a second.
// Depends on Google Benchmark, the figure fixture and the software canvas of the tests, the renderer.
#include <benchmark/benchmark.h>

#include "../tests/FigureFixture.h"
#include "../tests/RenderSupport.h"
#include "platform/files/FolderFiles.h"
#include "platform/render/Renderer.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// "budget": the share of a frame's time that one iteration takes; it must stay under 0.1 at content
// scale 1. At 2 a whole frame is four times the pixels; the window redraws only what changed.
void reportBudget(benchmark::State& state) {
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void idleMotionFrame(benchmark::State& state) {
    suzu::test::Figure f;
    f.build();
    f.frames(60);
    for (auto _ : state) {
        f.animation.idleMotionFrame();
        benchmark::ClobberMemory();
    }
    reportBudget(state);
}
BENCHMARK(idleMotionFrame);

void dragPose(benchmark::State& state) {
    suzu::test::Figure f;
    f.build();
    f.pet().currentTool = "eye";
    double x = 40;
    for (auto _ : state) {
        f.animation.applyDragPose(x, 300);
        x = x > 280 ? 40 : x + 1;
        benchmark::ClobberMemory();
    }
    reportBudget(state);
}
BENCHMARK(dragPose);

// A whole update: timers, tweens and the idle motion, as the engine runs them every frame.
void wholeFrameUpdate(benchmark::State& state) {
    suzu::test::Figure f;
    f.build();
    f.frames(60);
    for (auto _ : state) {
        f.frames(1);
        benchmark::ClobberMemory();
    }
    reportBudget(state);
}
BENCHMARK(wholeFrameUpdate);

// Update and draw: the whole frame as the simulator's screenshot or the window would draw it, at
// content scale 1 (320 x 480 pixels) and 2 (640 x 960, the "@2x" images: a phone-sized window).
void wholeFrameDrawn(benchmark::State& state) {
    const auto scale = static_cast<int>(state.range(0));
    suzu::test::Figure f;
    f.build();
    suzu::testing::Canvas canvas(scale);
    suzu::platform::Renderer renderer(canvas.renderer(), f.app().backend().fonts(), suzu::platform::defaultAssetRoot(),
                                      scale, canvas.surface());
    for (int i = 0; i < 6 * 60; ++i) {  // loads every image, the blinking lids' too
        f.frames(1);
        renderer.draw(f.engine);
    }
    for (auto _ : state) {
        f.frames(1);
        renderer.draw(f.engine);
        SDL_RenderFlush(canvas.renderer());
    }
    reportBudget(state);
}
BENCHMARK(wholeFrameDrawn)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
