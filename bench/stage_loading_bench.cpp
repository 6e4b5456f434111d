// Reading every shipped stage file into stage definitions, as the game does once when it starts.
#include <benchmark/benchmark.h>

#include "board/stage_file.h"

namespace {

void BM_LoadAllStages(benchmark::State& state) {
    std::size_t stages = 0;
    for (auto _ : state) {
        const StagesLoad load = LoadStages();
        if (!load.errors.empty()) {
            state.SkipWithError("a shipped stage file does not read");
            return;
        }
        stages = load.stages.size();
        benchmark::DoNotOptimize(load.stages.data());
    }
    state.counters["stages"] = static_cast<double>(stages);
}
BENCHMARK(BM_LoadAllStages)->Unit(benchmark::kMicrosecond);

}  // namespace
