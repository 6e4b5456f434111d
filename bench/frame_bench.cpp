// One frame of a busy scene: 1,000 active components with every-frame hooks and 200 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 90.0f * Time().deltaTime; }
};

engine::Routine Pulse(float period) {
    for (;;) {
        co_await engine::WaitSeconds{period};
        co_await engine::WaitFrame{};
    }
}

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Scene scene;
    // Forty boards of twenty-five tiles, as deep as a stage tree gets.
    std::vector<Spinner*> spinners;
    for (int board = 0; board < 40; ++board) {
        auto& root = scene.CreateObject("Board");
        for (int tile = 0; tile < 25; ++tile)
            spinners.push_back(&root.CreateChild("Tile").AddComponent<Spinner>());
    }
    for (int i = 0; i < 200; ++i)
        (void)spinners[static_cast<std::size_t>(i)]->StartRoutine(Pulse(0.05f * (i % 7)));

    for (auto _ : state) scene.AdvanceFrame(1.0f / 60.0f);
    benchmark::DoNotOptimize(spinners.front()->angle);
    state.counters["components"] = static_cast<double>(spinners.size());
    state.counters["routines"] = static_cast<double>(scene.Routines().RunningCount());
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
