#include "solver/level_report.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/config.h"
#include "data/enum_names.h"
#include "solver/level_checks.h"

namespace {

// The mechanics in teaching order, each with the test that finds it on a stage.
struct Mechanic {
    const char* name;
    bool (*uses)(const StageDefinition&, const TileDefinition&);
};

template <typename T>
bool Is(const TileDefinition& tile) {
    return std::holds_alternative<T>(tile.behaviour);
}

const Mechanic kMechanics[] = {
    {"intersection",
     [](const StageDefinition&, const TileDefinition& t) { return t.type == TileType::Intersection; }},
    {"arrow",
     [](const StageDefinition&, const TileDefinition& t) {
         return t.type == TileType::Auto && !Is<RotatingAutoTileDefinition>(t);
     }},
    {"safe zone",
     [](const StageDefinition&, const TileDefinition& t) { return t.type == TileType::SafeZone; }},
    {"checkpoint",
     [](const StageDefinition&, const TileDefinition& t) { return t.type == TileType::Checkpoint; }},
    {"heater", [](const StageDefinition&, const TileDefinition& t) { return t.type == TileType::Heater; }},
    {"trapdoor",
     [](const StageDefinition&, const TileDefinition& t) { return t.type == TileType::Trapdoor; }},
    {"vanishing", [](const StageDefinition&, const TileDefinition& t) { return t.doesHide; }},
    {"hazard",
     [](const StageDefinition&, const TileDefinition& t) {
         return t.type == TileType::Hazard || (t.hazard && !t.hazard->delayed);
     }},
    {"delayed hazard",
     [](const StageDefinition&, const TileDefinition& t) { return t.hazard && t.hazard->delayed; }},
    {"blinking",
     [](const StageDefinition&, const TileDefinition& t) { return Is<BlinkingTileDefinition>(t); }},
    {"teleport",
     [](const StageDefinition& s, const TileDefinition& t) {
         return t.child && !Is<PortableTileDefinition>(s.tiles[*t.child]);
     }},
    {"translating",
     [](const StageDefinition&, const TileDefinition& t) { return Is<TranslatingTileDefinition>(t); }},
    {"portable",
     [](const StageDefinition&, const TileDefinition& t) { return Is<PortableTileDefinition>(t); }},
    {"rotating arrow",
     [](const StageDefinition&, const TileDefinition& t) { return Is<RotatingAutoTileDefinition>(t); }},
    {"spinning",
     [](const StageDefinition&, const TileDefinition& t) { return Is<SpinningTileDefinition>(t); }},
};

int ZeroCount(const StageDefinition& stage) {
    int count = 0;
    for (const TileDefinition& tile : stage.tiles)
        if (tile.type == TileType::SpawnPoint) ++count;
    return count;
}

std::string Percent(float fraction) { return std::to_string(std::lround(fraction * 100.0f)) + " %"; }

std::string Join(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
    return text;
}

// How long the player may think, in all, between the strokes of the best play before its most melted
// zero is gone.
std::string ThinkingSeconds(const LevelReport& report) {
    if (!report.optimal || report.levelHeat <= 0.0f) return "-";
    const float seconds = report.optimal->leastHealthLeft * Config::playInitialHealth / report.levelHeat;
    return std::to_string(static_cast<int>(seconds)) + " s";
}

}  // namespace

std::vector<std::string> MechanicsOf(const StageDefinition& stage) {
    std::vector<std::string> names;
    for (const Mechanic& mechanic : kMechanics) {
        for (const TileDefinition& tile : stage.tiles) {
            if (mechanic.uses(stage, tile)) {
                names.emplace_back(mechanic.name);
                break;
            }
        }
    }
    return names;
}

LevelReport ReportLevel(const LevelCatalogue& catalogue, int index) {
    const CataloguedLevel& level = catalogue.levels[static_cast<std::size_t>(index)];
    LevelReport report;
    report.index = index;
    report.name = ToString(level.stage.levelID);
    report.zeros = ZeroCount(level.stage);
    report.mechanics = MechanicsOf(level.stage);
    report.errors = CheckLevel(level.stage, level.levelData, level.levelDataFile);

    const auto start = std::chrono::steady_clock::now();
    SolveOptions options;
    options.levelHeat = catalogue.LevelHeat(static_cast<int>(level.stage.levelID));
    report.levelHeat = options.levelHeat;
    const SolveResult optimal = Solve(level.stage, options);
    options.allCherries = true;
    const SolveResult allCherries = Solve(level.stage, options);
    report.solveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.optimal = optimal.solution;
    report.allCherries = allCherries.solution;

    const auto limit = [&](const SolveResult& result) {
        return result.hitStateLimit
                   ? " (the search gave up after " + std::to_string(result.statesVisited) + " states)"
                   : std::string();
    };
    if (!optimal.solution)
        report.errors.push_back({level.stage.file, 0, "no play wins this level" + limit(optimal)});
    else if (optimal.solution->leastHealthLeft < kLeastHealthLeft)
        report.errors.push_back({level.stage.file, 0,
                                 "the best play leaves a zero only " +
                                     Percent(optimal.solution->leastHealthLeft) +
                                     " of its health; players need at least " + Percent(kLeastHealthLeft) +
                                     " to think between strokes"});
    if (optimal.solution && !allCherries.solution)
        report.errors.push_back(
            {level.stage.file, 0, "no winning play collects all the cherries" + limit(allCherries)});
    return report;
}

std::vector<LoadError> CheckCherryGates(const LevelCatalogue& catalogue) {
    std::vector<LoadError> errors;
    for (const CataloguedLevel& level : catalogue.levels) {
        const int earlier = static_cast<int>(level.levelData.levelID) * Config::cherriesPerStage;
        if (level.levelData.minCherries > earlier)
            errors.push_back({level.levelDataFile, 0,
                              "\"minCherries\" " + std::to_string(level.levelData.minCherries) +
                                  " is more than the " + std::to_string(earlier) +
                                  " cherries of the levels before it"});
    }
    return errors;
}

void PrintCherryGates(const LevelCatalogue& catalogue, const std::vector<LevelReport>& reports,
                      std::ostream& out) {
    out << "\n| Gate | Cherries needed | With every level before it complete | With only the best plays |\n";
    out << "|---|---|---|---|\n";
    int bestPlays = 0;
    for (std::size_t index = 0; index < catalogue.levels.size() && index < reports.size(); ++index) {
        const LevelData& levelData = catalogue.levels[index].levelData;
        if (levelData.minCherries > 0)
            out << "| " << reports[index].name << " | " << levelData.minCherries << " | "
                << static_cast<int>(levelData.levelID) * Config::cherriesPerStage << " | " << bestPlays
                << " |\n";
        if (reports[index].optimal) bestPlays += reports[index].optimal->cherries;
    }
}

void PrintLevelTable(const std::vector<LevelReport>& reports, std::ostream& out) {
    out << "| Level | Zeros | Mechanics | Optimal moves | Moves with all cherries | Zero switches | "
           "Least health left | Seconds to think | Solve time |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelReport& report : reports) {
        const auto moves = [](const std::optional<Solution>& solution) {
            return solution ? std::to_string(solution->MoveCount()) : std::string("none");
        };
        char time[32];
        std::snprintf(time, sizeof time, "%.1f ms", report.solveSeconds * 1000.0);
        out << "| " << report.name << " | " << report.zeros << " | "
            << (report.mechanics.empty() ? std::string("sliding") : Join(report.mechanics, ", ")) << " | "
            << moves(report.optimal) << " | " << moves(report.allCherries) << " | "
            << (report.optimal ? std::to_string(report.optimal->zeroSwitches) : "-") << " | "
            << (report.optimal ? Percent(report.optimal->leastHealthLeft) : "-") << " | "
            << ThinkingSeconds(report) << " | " << time << " |\n";
    }
}

std::string DescribeMoves(const Solution& solution) {
    std::ostringstream text;
    for (const SolverMove& move : solution.moves) {
        if (move.kind == SolverMove::Kind::Tap) {
            text << "tap " << ToString(move.zero) << "\n";
            continue;
        }
        text << ToString(move.zero) << " " << ToString(move.direction);
        if (move.arrowWait)
            text << " once the arrow at row " << move.arrowWait->row << ", column " << move.arrowWait->column
                 << " points " << ToString(move.arrowWait->direction);
        text << "\n";
    }
    return text.str();
}

std::string SolutionScenario(const LevelCatalogue& catalogue, int index, const Solution& solution) {
    using nlohmann::json;
    const CataloguedLevel& level = catalogue.levels[static_cast<std::size_t>(index)];
    const int id = static_cast<int>(level.stage.levelID);
    json levels = json::array();
    for (int earlier = 0; earlier < id; ++earlier)
        levels.push_back({{"id", earlier}, {"state", 4}, {"collectableCount", 3}, {"playCount", 1}});
    levels.push_back({{"id", id}, {"state", 1}, {"collectableCount", 0}, {"playCount", 1}});

    const bool choosesFirst = ZeroCount(level.stage) > 1;
    json steps =
        json::array({{{"until", "TitleState"}, {"timeout", 5}},
                     {{"press", "Title.Play"}},
                     {{"until", choosesFirst ? "ZeroSelectionState" : "PlayState"}, {"timeout", 5}}});
    // The zeros' touch panels come on a moment after the choice begins.
    if (choosesFirst) steps.push_back({{"wait", 0.2}});
    if (solution.startSeconds > 0.0f)
        steps.push_back({{"wait", std::round(solution.startSeconds * 100.0f) / 100.0f}});
    for (const SolverMove& move : solution.moves) {
        if (move.kind == SolverMove::Kind::Tap) {
            steps.push_back({{"tap", ToString(move.zero)}});
            // The zero chosen may have called a platform: it settles before the next stroke.
            if (move.seconds > 0.0f) steps.push_back({{"wait", std::round(move.seconds * 100.0f) / 100.0f}});
            continue;
        }
        // A stroke through a rotating arrow waits for it to turn the way it needs; a whole cycle at most.
        if (move.arrowWait)
            steps.push_back({{"untilArrow", {move.arrowWait->row, move.arrowWait->column}},
                             {"points", ToString(move.arrowWait->direction)},
                             {"timeout", std::ceil(move.arrowWait->seconds) + 1.0f}});
        steps.push_back({{"swipe", ToString(move.direction)}});
        // A little over the slide, so that the next stroke finds its zero at rest.
        steps.push_back({{"wait", std::round((move.seconds + 0.25f) * 100.0f) / 100.0f}});
    }
    steps.push_back({{"until", "LevelCompleteState"}, {"timeout", 5}});
    // The result is saved behind the coin payout, a few frames after the screen opens.
    steps.push_back({{"wait", 1}});
    const json scenario = {
        {"level", id},
        {"playerData", {{"ProgressionData", {{"currentLevelID", id}, {"levelsData", levels}}}}},
        {"steps", steps}};
    return scenario.dump() + "\n";
}
