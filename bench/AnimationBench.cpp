// What her animation costs a frame: one idle motion frame alone, and one whole engine step with the
// blink and breathing tweens, each against the 16.7 ms budget of a frame at 60 frames a second.
// Depends on Google Benchmark and the figure fixture of the tests.
#include <benchmark/benchmark.h>

#include "../tests/FigureFixture.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// "budget": the share of a frame's time that one iteration takes; it must stay under 0.1.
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

}  // namespace

