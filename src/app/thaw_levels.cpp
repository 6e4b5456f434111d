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
#include "solver/level_designer.h"
#include "solver/level_report.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw-levels [--assets DIR] COMMAND\n"
    "\n"
    "Commands:\n"
    "  validate [--course | --strict]\n"
    "                           load every stage and level data file, check them and solve every level\n"
    "                           twice (fewest moves, and fewest moves with all three cherries); prints\n"
    "                           the table of docs/levels.md and exits with 1 on any fault; prints the\n"
    "                           design faults (a board or best play met before, a late level won too\n"
    "                           quickly); --course also solves each level with each kind of tile made\n"
    "                           floor and from every opening stroke, for the tiles it needs and its\n"
    "                           difficulty; --strict is --course and refuses the design faults\n"
    "  solve N [--cherries] [--json]\n"
    "                           the best play of level N (0 for Level001), one move per line;\n"
    "                           --cherries: the best play that collects all three cherries;\n"
    "                           --json: a thaw-sim scenario that starts the game, opens level N,\n"
    "                           plays it and waits for the level-complete screen\n"
    "  design [--rows R] [--columns C] [--zeros Z] [--gaps SHARE] [--tiles KINDS] [--needs KINDS]\n"
    "         [--moves MIN-MAX] [--detour MIN-MAX] [--dekos N] [--heat H] [--seed S] [--attempts N]\n"
    "                           proposes a stage: random boards solved and kept when their best play\n"
    "                           takes MIN to MAX moves and needs the tiles KINDS, with three cherries\n"
    "                           that take a detour of MIN to MAX moves; the kinds are + A O C H T X\n"
    "                           W D B N P K R Q (docs/levels.md)\n"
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

int Validate(bool asCourse, bool strict) {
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
            reports.push_back(ReportLevel(catalogue, index, asCourse));
            errors.insert(errors.end(), reports.back().errors.begin(), reports.back().errors.end());
        }
    }
    PrintLevelTable(reports, std::cout);
    PrintCherryGates(catalogue, reports, std::cout);
    PrintErrors(errors);
    // The levels as a course: printed, and refused with --strict.
    std::vector<LoadError> design;
    for (const LevelReport& report : reports)
        design.insert(design.end(), report.designFaults.begin(), report.designFaults.end());
    const auto course = CheckLevelDesign(catalogue, reports, asCourse);
    design.insert(design.end(), course.begin(), course.end());
    for (const LoadError& fault : design) std::cerr << "thaw-levels: design: " << fault.ToString() << "\n";
    if (!design.empty())
        std::cerr << "thaw-levels: " << design.size()
                  << (design.size() == 1 ? " design fault" : " design faults")
                  << (strict ? "\n" : " (refused with --strict)\n");
    if (strict && !design.empty()) return 1;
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

bool ReadNumber(std::string_view text, float& value) {
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    return !copy.empty() && *end == '\0';
}

bool ReadRange(std::string_view text, int& low, int& high) {
    const std::size_t dash = text.find('-');
    float first = 0.0f;
    float second = 0.0f;
    if (dash == std::string_view::npos || !ReadNumber(text.substr(0, dash), first) ||
        !ReadNumber(text.substr(dash + 1), second))
        return false;
    low = static_cast<int>(first);
    high = static_cast<int>(second);
    return low <= high;
}

int Design(const std::vector<std::string_view>& arguments) {
    DesignRecipe recipe;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (i + 1 >= arguments.size()) {
            std::cerr << "thaw-levels: " << option << " needs a value\n";
            return 2;
        }
        const std::string_view value = arguments[++i];
        float number = 0.0f;
        bool good = true;
        if (option == "--tiles") {
            recipe.tiles = value;
        } else if (option == "--needs") {
            recipe.needs = value;
        } else if (option == "--moves") {
            good = ReadRange(value, recipe.minMoves, recipe.maxMoves);
        } else if (option == "--detour") {
            good = ReadRange(value, recipe.cherryDetour, recipe.maxCherryDetour);
        } else if ((good = ReadNumber(value, number))) {
            if (option == "--rows")
                recipe.rows = static_cast<int>(number);
            else if (option == "--columns")
                recipe.columns = static_cast<int>(number);
            else if (option == "--zeros")
                recipe.zeros = static_cast<int>(number);
            else if (option == "--gaps")
                recipe.gaps = number;
            else if (option == "--dekos")
                recipe.dekos = static_cast<int>(number);
            else if (option == "--heat")
                recipe.levelHeat = number;
            else if (option == "--seed")
                recipe.seed = static_cast<std::uint32_t>(number);
            else if (option == "--attempts")
                recipe.attempts = static_cast<int>(number);
            else
                good = false;
        }
        if (!good) {
            std::cerr << "thaw-levels: bad " << option << " " << value << "\n" << kUsage;
            return 2;
        }
    }
    const auto stage = DesignStage(recipe);
    if (!stage) {
        std::cerr << "thaw-levels: no board of that recipe passed; try more attempts or a wider range\n";
        return 1;
    }
    std::cout << *stage;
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
    if (arguments.size() == 1 && arguments[0] == "validate") return Validate(false, false);
    if (arguments.size() == 2 && arguments[0] == "validate" && arguments[1] == "--course")
        return Validate(true, false);
    if (arguments.size() == 2 && arguments[0] == "validate" && arguments[1] == "--strict")
        return Validate(true, true);
    if (!arguments.empty() && arguments[0] == "design") return Design(arguments);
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
