// Time to a hint, without Google Benchmark, so that the same sets (bench/hint_sets.h) are timed by the
// native build and by the web build under node: one line per set with the hints, the median and the worst
// hint in milliseconds, the level of the worst, and the most states a search kept. --each also prints a
// line for every hint on standard error; --level NAME times only the hints of the stage files whose name
// holds NAME (to profile one level). Run from the repository's root (it reads assets/):
//
//   build/release/bench/hint_times/thaw-hint-times [--each] [--level NAME]
//   node --no-experimental-fetch build/web/bench/hint_times/thaw-hint-times.js [--each] [--level NAME]
#include <cstdio>
#include <cstring>
#include <string>

#include "hint_sets.h"

int main(int argc, char** argv) {
    bool each = false;
    std::string level;
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--each") == 0) {
            each = true;
        } else if (std::strcmp(argv[at], "--level") == 0 && at + 1 < argc) {
            level = argv[++at];
        } else {
            std::fprintf(stderr, "usage: thaw-hint-times [--each] [--level NAME]\n");
            return 2;
        }
    }
    const struct {
        const char* name;
        HintSet set;
    } sets[] = {{"from the start", HintSet::Start},
                {"along the best play", HintSet::Along},
                {"one stroke off the best play", HintSet::Off},
                {"one stroke off, from scratch", HintSet::OffFromScratch}};
    for (const auto& [name, set] : sets) {
        std::vector<HintCase> cases = HintCases(set);
        if (cases.empty()) {
            std::fprintf(stderr, "thaw-hint-times: the shipped levels do not load\n");
            return 1;
        }
        std::erase_if(
            cases, [&](const HintCase& hint) { return hint.stage->file.find(level) == std::string::npos; });
        if (cases.empty()) continue;
        const HintTimes times = TimeHints(cases, each ? stderr : nullptr);
        std::printf("%-30s hints %4zu  median %8.3f ms  worst %8.1f ms (%s)  most states %zu\n", name,
                    cases.size(), times.Median(), times.Worst(), times.worstFile.c_str(), times.mostStates);
    }
    return 0;
}
