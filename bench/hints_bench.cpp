// Time to a hint, on one core: from the start of every shipped level, from every position along its best
// play with all the cherries, and from every position one wrong stroke off it (bench/hint_sets.h). Each
// benchmark asks for every hint of its set once per iteration and reports the median and the worst hint (in
// processor time of the thread), and the most states a search kept. THAW_HINT_EACH=1 in the environment
// prints a line for every hint on standard error.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hint_sets.h"
#include "solver/hint.h"
#include "solver/level_catalogue.h"
#include "solver/solver.h"

namespace {

void RunHints(benchmark::State& state, HintSet set) {
    const std::vector<HintCase> cases = HintCases(set);
    if (cases.empty()) {
        state.SkipWithError("the shipped levels do not load");
        return;
    }
    const bool each = std::getenv("THAW_HINT_EACH") != nullptr;
    HintTimes times;
    for (auto _ : state) times = TimeHints(cases, each ? stderr : nullptr);
    state.counters["hints"] = static_cast<double>(cases.size());
    state.counters["median_ms"] = times.Median();
    state.counters["worst_ms"] = times.Worst();
    state.counters["most_states"] = static_cast<double>(times.mostStates);
    state.SetLabel("worst: " + times.worstFile);
}

// The heap in use by glibc's count: its arena and the large blocks it maps on their own.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The memory a hint search holds at its end, from the start of the level whose search keeps the most
// states: the heap in use with the search alive, less the heap before it.
void BM_HintSearchMemory(benchmark::State& state) {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= catalogue.levels.size()) {
        state.SkipWithError("no such level");
        return;
    }
    const StageDefinition& stage = catalogue.levels[index].stage;
    HintOptions options;
    options.levelHeat = catalogue.LevelHeat(static_cast<int>(index));
    double bytes = 0.0;
    std::size_t states = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        HintSearch search(stage, StartPosition(stage), options);
        while (!search.Step(std::chrono::hours(1))) {
        }
        bytes = static_cast<double>(HeapInUse() - before);
        states = search.StatesVisited();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["MB"] = bytes / 1e6;
    state.counters["bytes_per_state"] = bytes / static_cast<double>(states);
    state.counters["MB_at_the_bound"] =
        bytes / static_cast<double>(states) * static_cast<double>(HintOptions{}.stateLimit) / 1e6;
}
BENCHMARK(BM_HintSearchMemory)->Arg(72)->Arg(73)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintFromTheStart(benchmark::State& state) { RunHints(state, HintSet::Start); }
void BM_HintAlongTheBestPlay(benchmark::State& state) { RunHints(state, HintSet::Along); }
void BM_HintOneStrokeOffTheBestPlay(benchmark::State& state) { RunHints(state, HintSet::Off); }
void BM_HintOneStrokeOffFromScratch(benchmark::State& state) { RunHints(state, HintSet::OffFromScratch); }
BENCHMARK(BM_HintFromTheStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintAlongTheBestPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintOneStrokeOffTheBestPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintOneStrokeOffFromScratch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
