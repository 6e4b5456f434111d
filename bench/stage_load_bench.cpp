// Reading and building a stage, from a small board to the largest a stage file may hold (128 x 128 cells):
// the time should grow in proportion to the cells.
#include <benchmark/benchmark.h>

#include <string>

#include "board/stage_controller.h"
#include "board/stage_file.h"
#include "board/stage_prefab.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

// A square board of `size` rows of floor, a spawn point in one corner and an end point in the other.
std::string SquareStage(int size) {
    std::string text = "|S" + std::string(static_cast<std::size_t>(size - 1), '.') + "\n";
    for (int row = 1; row < size; ++row)
        text += "|" + std::string(static_cast<std::size_t>(size - 1), '.') + "E\n";
    return text;
}

void BM_ReadStage(benchmark::State& state) {
    const std::string text = SquareStage(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseStage(text, "Stages/Bench.stage"));
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_ReadStage)
    ->RangeMultiplier(2)
    ->Range(8, kMaxStageRows)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadAndBuildStage(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string text = SquareStage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Scene scene;
        const StageParse parse = ParseStage(text, "Stages/Bench.stage");
        engine::GameObject& root = scene.Instantiate(BuildStagePrefab(*parse.stage));
        root.GetComponent<StageController>()->Init();
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_ReadAndBuildStage)
    ->RangeMultiplier(2)
    ->Range(8, kMaxStageRows)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
