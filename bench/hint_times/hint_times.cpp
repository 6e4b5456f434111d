// Time to a hint, without Google Benchmark, so that the same sets (bench/hint_sets.h) are timed by the
// native build and by the web build under node: one line per set with the hints, the median and the worst
// hint in milliseconds, the level of the worst, and the most states a search kept. --each also prints a
// line for every hint on standard error.
//
//   thaw-hint-times [--each]                                           (native)
//   node --no-experimental-fetch build/web/bench/hint_times/thaw-hint-times.js [--each]   (web, from the
//   root)
#include <cstdio>
#include <cstring>

#include "hint_sets.h"

int main(int argc, char** argv) {
    const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
    const struct {
        const char* name;
        HintSet set;
    } sets[] = {{"from the start", HintSet::Start},
                {"along the best play", HintSet::Along},
                {"one stroke off the best play", HintSet::Off},
                {"one stroke off, from scratch", HintSet::OffFromScratch}};
    for (const auto& [name, set] : sets) {
        const std::vector<HintCase> cases = HintCases(set);
        if (cases.empty()) {
            std::fprintf(stderr, "thaw-hint-times: the shipped levels do not load\n");
            return 1;
        }
        const HintTimes times = TimeHints(cases, each ? stderr : nullptr);
        std::printf("%-30s hints %4zu  median %8.3f ms  worst %8.1f ms (%s)  most states %zu\n", name,
                    cases.size(), times.Median(), times.Worst(), times.worstFile.c_str(), times.mostStates);
    }
    return 0;
}
