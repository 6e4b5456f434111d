#include "hint_sets.h"

#include <time.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

#include <algorithm>

#include "solver/hint.h"
#include "solver/level_catalogue.h"

namespace {

const LevelCatalogue& Catalogue() {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    return catalogue;
}

// On a shared machine a hint's own time, whatever else runs beside it: the processor time of this thread,
// or under node (the web build) of its process, whose other threads are the engine's compilers and
// collector; in a page, which keeps neither, the wall clock.
double NowMilliseconds() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_DOUBLE({
        if (typeof process != 'undefined' && process.cpuUsage) {
            const used = process.cpuUsage();
            return (used.user + used.system) / 1000;
        }
        return performance.now();
    });
#else
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
#endif
}

}  // namespace

std::vector<HintCase> HintCases(HintSet set) {
    std::vector<HintCase> cases;
    const LevelCatalogue& catalogue = Catalogue();
    if (!catalogue.errors.empty()) return cases;
    for (const CataloguedLevel& level : catalogue.levels) {
        SolveOptions options;
        options.levelHeat = catalogue.LevelHeat(static_cast<int>(level.stage.levelID));
        options.allCherries = true;
        const PlayPosition start = StartPosition(level.stage);
        if (set == HintSet::Start) {
            cases.push_back({&level.stage, start, options.levelHeat, nullptr});
            continue;
        }
        SolveSearch best(level.stage, start, options);
        while (!best.Step(SIZE_MAX)) {
        }
        if (!best.Result().solution) continue;
        const std::shared_ptr<const KnownPlay> play = set == HintSet::OffFromScratch ? nullptr : best.Play();
        const std::vector<SolverMove>& moves = best.Result().solution->moves;
        for (std::size_t made = 0; made < moves.size(); ++made) {
            const PlayPosition along = *best.PositionAfter(made);
            if (set == HintSet::Along) {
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

HintTimes TimeHints(const std::vector<HintCase>& cases, std::FILE* each) {
    HintTimes times;
    double worst = -1.0;
    for (const HintCase& hintCase : cases) {
        HintOptions options;
        options.levelHeat = hintCase.levelHeat;
        options.lastPlay = hintCase.lastPlay;
        const double begin = NowMilliseconds();
        HintSearch search(*hintCase.stage, hintCase.position, options);
        while (!search.Step(std::chrono::hours(1))) {
        }
        const double taken = NowMilliseconds() - begin;
        times.milliseconds.push_back(taken);
        if (each != nullptr)
            std::fprintf(each, "%s states %zu kind %d moves %d cherries %d %.3f ms\n",
                         hintCase.stage->file.c_str(), search.StatesVisited(),
                         static_cast<int>(search.Result().kind), search.Result().movesLeft,
                         search.Result().cherries, taken);
        times.mostStates = std::max(times.mostStates, search.StatesVisited());
        if (taken > worst) {
            worst = taken;
            times.worstFile = hintCase.stage->file;
        }
    }
    std::sort(times.milliseconds.begin(), times.milliseconds.end());
    return times;
}
