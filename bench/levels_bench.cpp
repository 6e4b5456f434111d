// Solving every shipped level twice, fewest moves and fewest moves with all the cherries, on one core:
// what `thaw-levels validate` spends in the solver.
#include <benchmark/benchmark.h>

#include "solver/level_catalogue.h"
#include "solver/solver.h"

namespace {

void BM_SolveAllShippedLevels(benchmark::State& state) {
    const LevelCatalogue catalogue = LoadLevelCatalogue();
    if (!catalogue.errors.empty() || catalogue.levels.empty()) {
        state.SkipWithError("the shipped levels do not load");
        return;
    }
    for (auto _ : state) {
        int moves = 0;
        for (const CataloguedLevel& level : catalogue.levels) {
            SolveOptions options;
            options.levelHeat = catalogue.LevelHeat(static_cast<int>(level.stage.levelID));
            for (const bool allCherries : {false, true}) {
                options.allCherries = allCherries;
                const SolveResult result = Solve(level.stage, options);
                if (result.solution) moves += result.solution->MoveCount();
            }
        }
        benchmark::DoNotOptimize(moves);
    }
    state.counters["levels"] = static_cast<double>(catalogue.levels.size());
}
BENCHMARK(BM_SolveAllShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
