// Time to a hint, on one core: from the start of every shipped level, from every position along its best
// play with all the cherries, and from every position one wrong stroke off it. Each benchmark asks for every
// hint of its set once per iteration and reports the median and the worst hint (in processor time of the
// thread), and the most states a search kept.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solver/hint.h"
#include "solver/level_catalogue.h"
#include "solver/solver.h"

namespace {

struct HintCase {
    const StageDefinition* stage = nullptr;
    PlayPosition position;
    float levelHeat = 0.0f;
    std::shared_ptr<const KnownPlay> lastPlay;
};

enum class Set { Start, Along, Off, OffFromScratch };

const LevelCatalogue& Catalogue() {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    return catalogue;
}

std::vector<HintCase> Cases(Set set) {
    std::vector<HintCase> cases;
    const LevelCatalogue& catalogue = Catalogue();
    for (const CataloguedLevel& level : catalogue.levels) {
        SolveOptions options;
        options.levelHeat = catalogue.LevelHeat(static_cast<int>(level.stage.levelID));
        options.allCherries = true;
        const PlayPosition start = StartPosition(level.stage);
        if (set == Set::Start) {
            cases.push_back({&level.stage, start, options.levelHeat, nullptr});
            continue;
        }
        SolveSearch best(level.stage, start, options);
        while (!best.Step(SIZE_MAX)) {
        }
        if (!best.Result().solution) continue;
        const std::shared_ptr<const KnownPlay> play = set == Set::OffFromScratch ? nullptr : best.Play();
        const std::vector<SolverMove>& moves = best.Result().solution->moves;
        for (std::size_t made = 0; made < moves.size(); ++made) {
            const PlayPosition along = *best.PositionAfter(made);
            if (set == Set::Along) {
                if (made > 0) cases.push_back({&level.stage, along, options.levelHeat, play});
                continue;
            }
            if (along.selected < 0) continue;
            for (const Direction direction :
                 {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
                if (moves[made].kind == SolverMove::Kind::Stroke && moves[made].direction == direction)
                    continue;
                const SolverMove stroke{SolverMove::Kind::Stroke, static_cast<ZeroID>(along.selected),
                                        direction};
                if (const auto off = PositionAfterMove(level.stage, along, stroke, options))
                    cases.push_back({&level.stage, *off, options.levelHeat, play});
            }
        }
    }
    return cases;
}

// The processor time this thread has had, in milliseconds: on a shared machine a hint's own time, whatever
// else runs beside it.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void RunHints(benchmark::State& state, Set set) {
    if (!Catalogue().errors.empty() || Catalogue().levels.empty()) {
        state.SkipWithError("the shipped levels do not load");
        return;
    }
    const std::vector<HintCase> cases = Cases(set);
    std::vector<double> milliseconds;
    std::size_t mostStates = 0;
    std::string worstFile;
    double worst = 0.0;
    for (auto _ : state) {
        milliseconds.clear();
        for (const HintCase& hintCase : cases) {
            HintOptions options;
            options.levelHeat = hintCase.levelHeat;
            options.lastPlay = hintCase.lastPlay;
            const double begin = ThreadMilliseconds();
            HintSearch search(*hintCase.stage, hintCase.position, options);
            while (!search.Step(std::chrono::hours(1))) {
            }
            const double taken = ThreadMilliseconds() - begin;
            benchmark::DoNotOptimize(search.Result().kind);
            milliseconds.push_back(taken);
            fprintf(stderr, "%s %.1f ms states %zu kind %d moves %d cherries %d\n",
                    hintCase.stage->file.c_str(), taken, search.StatesVisited(), (int)search.Result().kind,
                    search.Result().movesLeft, search.Result().cherries);
            mostStates = std::max(mostStates, search.StatesVisited());
            if (taken > worst) {
                worst = taken;
                worstFile = hintCase.stage->file;
            }
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["hints"] = static_cast<double>(cases.size());
    state.counters["median_ms"] = milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() / 2];
    state.counters["worst_ms"] = milliseconds.empty() ? 0.0 : milliseconds.back();
    state.counters["most_states"] = static_cast<double>(mostStates);
    state.SetLabel("worst: " + worstFile);
}

// The memory a hint search holds at its end, from the start of the level whose search keeps the most
// states: the heap in use (glibc's count) with the search alive, less the heap before it.
void BM_HintSearchMemory(benchmark::State& state) {
    const LevelCatalogue& catalogue = Catalogue();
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
        const std::size_t before = mallinfo2().uordblks;
        HintSearch search(stage, StartPosition(stage), options);
        while (!search.Step(std::chrono::hours(1))) {
        }
        bytes = static_cast<double>(mallinfo2().uordblks - before);
        states = search.StatesVisited();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["MB"] = bytes / 1e6;
    state.counters["bytes_per_state"] = bytes / static_cast<double>(states);
    state.counters["MB_at_the_bound"] =
        bytes / static_cast<double>(states) * static_cast<double>(HintOptions{}.stateLimit) / 1e6;
}
BENCHMARK(BM_HintSearchMemory)->Arg(72)->Arg(73)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintFromTheStart(benchmark::State& state) { RunHints(state, Set::Start); }
void BM_HintAlongTheBestPlay(benchmark::State& state) { RunHints(state, Set::Along); }
void BM_HintOneStrokeOffTheBestPlay(benchmark::State& state) { RunHints(state, Set::Off); }
void BM_HintOneStrokeOffFromScratch(benchmark::State& state) { RunHints(state, Set::OffFromScratch); }
BENCHMARK(BM_HintFromTheStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintAlongTheBestPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintOneStrokeOffTheBestPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HintOneStrokeOffFromScratch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
