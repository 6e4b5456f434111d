// thaw-levels: checks every level of the game and proves it can be won, with every cherry, by the game's
// own rules; prints a level's best play or a thaw-sim scenario that plays it (docs/levels.md).
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "solver/level_catalogue.h"
#include "solver/level_report.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw-levels [--assets DIR] COMMAND\n"
    "\n"
    "Commands:\n"
    "  validate                 load every stage and level data file, check them and solve every level\n"
    "                           twice (fewest moves, and fewest moves with all three cherries); prints\n"
    "                           the table of docs/levels.md and exits with 1 on any fault\n"
    "  solve N [--cherries] [--json]\n"
    "                           the best play of level N (0 for Level001), one move per line;\n"
    "                           --cherries: the best play that collects all three cherries;\n"
    "                           --json: a thaw-sim scenario that starts the game, opens level N,\n"
    "                           plays it and waits for the level-complete screen\n"
    "  --help                   this text\n"
    "\n"
    "Options:\n"
    "  --assets DIR             the game's assets folder (the built-in one unless given)\n";

// A line that rewrites itself on a terminal and stays silent in a pipe or a log.
class ProgressLine {
public:
    ProgressLine() : shown_(isatty(STDERR_FILENO) != 0) {}
    ~ProgressLine() { Clear(); }
    void Show(const std::string& text) {
        if (!shown_) return;
        std::cerr << "\r\033[K" << text << std::flush;
    }
    void Clear() {
        if (shown_) std::cerr << "\r\033[K" << std::flush;
    }

private:
    bool shown_;
};

void PrintErrors(const std::vector<LoadError>& errors) {
    for (const LoadError& error : errors) std::cerr << "thaw-levels: " << error.ToString() << "\n";
}

int Validate() {
    const LevelCatalogue catalogue = LoadLevelCatalogue();
    std::vector<LoadError> errors = catalogue.errors;
    const auto gates = CheckCherryGates(catalogue);
    errors.insert(errors.end(), gates.begin(), gates.end());
    std::vector<LevelReport> reports;
    {
        ProgressLine progress;
        const int count = static_cast<int>(catalogue.levels.size());
        for (int index = 0; index < count; ++index) {
            progress.Show("solving " + std::to_string(index + 1) + "/" + std::to_string(count) + " " +
                          catalogue.levels[static_cast<std::size_t>(index)].stage.file);
            reports.push_back(ReportLevel(catalogue, index));
            errors.insert(errors.end(), reports.back().errors.begin(), reports.back().errors.end());
        }
    }
    PrintLevelTable(reports, std::cout);
    PrintErrors(errors);
    if (!errors.empty()) {
        std::cerr << "thaw-levels: " << errors.size() << (errors.size() == 1 ? " fault\n" : " faults\n");
        return 1;
    }
    return 0;
}

int SolveLevel(int index, bool allCherries, bool asScenario) {
    const LevelCatalogue catalogue = LoadLevelCatalogue();
    if (!catalogue.errors.empty()) {
        PrintErrors(catalogue.errors);
        return 1;
    }
    if (index < 0 || index >= static_cast<int>(catalogue.levels.size())) {
        std::cerr << "thaw-levels: no level " << index << ": the levels are 0 to "
                  << catalogue.levels.size() - 1 << "\n";
        return 2;
    }
    SolveOptions options;
    options.levelHeat = catalogue.LevelHeat(index);
    options.allCherries = allCherries;
    SolveResult result;
    {
        ProgressLine progress;
        progress.Show("solving " + catalogue.levels[static_cast<std::size_t>(index)].stage.file);
        result = Solve(catalogue.levels[static_cast<std::size_t>(index)].stage, options);
    }
    if (!result.solution) {
        std::cerr << "thaw-levels: no play wins level " << index
                  << (allCherries ? " with all its cherries" : "")
                  << (result.hitStateLimit ? " within the search's state limit" : "") << "\n";
        return 1;
    }
    if (asScenario)
        std::cout << SolutionScenario(catalogue, index, *result.solution);
    else
        std::cout << DescribeMoves(*result.solution);
    return 0;
}

bool ReadIndex(std::string_view text, int& index) {
    if (text.empty() || text.size() > 3) return false;
    index = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return false;
        index = index * 10 + (digit - '0');
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arguments[i] == "--assets") {
            if (i + 1 >= arguments.size()) {
                std::cerr << kUsage;
                return 2;
            }
            engine::Assets::SetRoot(std::string(arguments[i + 1]));
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            --i;
        }
    }
    // The tool reports every fault itself, with its file and line.
    engine::Log::SetConsoleEnabled(false);
    if (arguments.size() == 1 && arguments[0] == "validate") return Validate();
    if (!arguments.empty() && arguments[0] == "solve") {
        int index = 0;
        if (arguments.size() < 2 || !ReadIndex(arguments[1], index)) {
            std::cerr << "thaw-levels: solve needs a level number, 0 for Level001\n" << kUsage;
            return 2;
        }
        bool allCherries = false;
        bool asScenario = false;
        for (std::size_t i = 2; i < arguments.size(); ++i) {
            if (arguments[i] == "--cherries") {
                allCherries = true;
            } else if (arguments[i] == "--json") {
                asScenario = true;
            } else {
                std::cerr << kUsage;
                return 2;
            }
        }
        return SolveLevel(index, allCherries, asScenario);
    }
    std::cerr << kUsage;
    return 2;
}
