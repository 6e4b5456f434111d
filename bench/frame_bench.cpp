// Frames of a busy scene: 1,000 active components with every-frame hooks, with 200 running routines or
// with an object shown or hidden in every frame.
#include <benchmark/benchmark.h>

#include <vector>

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

// Forty boards of twenty-five spinning tiles, as deep as a stage tree gets.
std::vector<Spinner*> AddBoards(engine::Scene& scene) {
    std::vector<Spinner*> spinners;
    for (int board = 0; board < 40; ++board) {
        auto& root = scene.CreateObject("Board");
        for (int tile = 0; tile < 25; ++tile)
            spinners.push_back(&root.CreateChild("Tile").AddComponent<Spinner>());
    }
    return spinners;
}

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Scene scene;
    std::vector<Spinner*> spinners = AddBoards(scene);
    for (int i = 0; i < 200; ++i)
        (void)spinners[static_cast<std::size_t>(i)]->StartRoutine(Pulse(0.05f * static_cast<float>(i % 7)));

    for (auto _ : state) scene.AdvanceFrame(1.0f / 60.0f);
    benchmark::DoNotOptimize(spinners.front()->angle);
    state.counters["components"] = static_cast<double>(spinners.size());
    state.counters["routines"] = static_cast<double>(scene.Routines().RunningCount());
}
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

// Shows or hides its target every frame, so the tree changes in every frame.
class Blinker : public engine::Component {
public:
    engine::GameObject* target = nullptr;

protected:
    void Update() override { target->SetActive(!target->ActiveSelf()); }
};

// The same scene with one object shown or hidden every frame: the frame loop takes its hook lists again
// from the tree in each frame, its worst case (a frame where nothing changes keeps them).
void BM_FrameWithATreeChangeEveryFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Scene scene;
    std::vector<Spinner*> spinners = AddBoards(scene);
    scene.CreateObject("Blinker").AddComponent<Blinker>().target = &scene.CreateObject("Blinking");

    for (auto _ : state) scene.AdvanceFrame(1.0f / 60.0f);
    benchmark::DoNotOptimize(spinners.front()->angle);
    state.counters["components"] = static_cast<double>(spinners.size());
}
BENCHMARK(BM_FrameWithATreeChangeEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
