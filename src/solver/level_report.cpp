#include "solver/level_report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/config.h"
#include "data/enum_names.h"
#include "solver/level_checks.h"
#include "solver/level_curve.h"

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
     [](const StageDefinition&, const TileDefinition& t) {
         return Is<TranslatingTileDefinition>(t) &&
                std::get<TranslatingTileDefinition>(t.behaviour).mode == TranslationMode::Transport;
     }},
    {"constant shuttle",
     [](const StageDefinition&, const TileDefinition& t) {
         return Is<TranslatingTileDefinition>(t) &&
                std::get<TranslatingTileDefinition>(t.behaviour).mode == TranslationMode::Constant;
     }},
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

// How long the player may think, in all, between the moves of the best play before its most melted zero
// is gone, thinking where the play melts a zero fastest: on a heater a zero lasts a fifth as long.
std::string ThinkingSeconds(const LevelReport& report) {
    if (!report.optimal || report.levelHeat <= 0.0f) return "-";
    const float rate = report.optimal->fastestMeltAtRest;
    if (rate <= 0.0f) return "any";
    const float seconds = report.optimal->leastHealthLeft * Config::playInitialHealth / rate;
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

LevelReport ReportLevel(const LevelCatalogue& catalogue, int index, bool asCourse) {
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
    if (!optimal.solution) return report;

    // The level as a course: what it needs, how hard it is.
    const std::string& file = level.stage.file;
    const StageClock clock(level.stage);
    if (!clock.SyncProblem().empty())
        report.errors.push_back({file, 0, "its plays cannot be timed: " + clock.SyncProblem()});
    report.boardKey = BoardKey(level.stage);
    report.playKey = PlayKey(*optimal.solution);
    report.difficulty.moves = optimal.solution->MoveCount();
    report.difficulty.zeroSwitches = optimal.solution->zeroSwitches;
    report.difficulty.states = optimal.statesVisited;
    if (index + 1 > kLateLevel && optimal.solution->MoveCount() < kFewestMovesLate)
        report.designFaults.push_back({file, 0,
                                       "won in " + std::to_string(optimal.solution->MoveCount()) +
                                           " moves: past level " + std::to_string(kLateLevel) +
                                           " a best play takes at least " +
                                           std::to_string(kFewestMovesLate)});
    if (!asCourse) return report;
    const BestPlayFigures figures = FiguresOf(optimal.solution, allCherries.solution);
    for (const std::string& kind : report.mechanics) {
        if (KindOnlyShows(kind)) continue;
        const StageDefinition floor = WithKindAsFloor(level.stage, kind);
        SolveOptions floorOptions = options;
        floorOptions.stateLimit = 300'000;
        floorOptions.allCherries = false;
        const SolveResult best = Solve(floor, floorOptions);
        floorOptions.allCherries = true;
        const SolveResult cherries = Solve(floor, floorOptions);
        // A search that gave up tells nothing: the tiles are taken to matter.
        const bool unknown = best.hitStateLimit || cherries.hitStateLimit;
        if (!unknown && FiguresOf(best.solution, cherries.solution).FeelsLike(figures)) {
            report.unneeded.push_back(kind);
            report.designFaults.push_back({file, 0,
                                           "its " + kind +
                                               " tiles change nothing: made plain floor, the "
                                               "best plays take the same moves, cherries and health"});
        } else {
            report.needed.push_back(kind);
        }
    }
    SolveOptions openingOptions = options;
    openingOptions.allCherries = false;
    openingOptions.stateLimit = 30'000;
    const FirstStrokes openings = CountFirstStrokes(level.stage, openingOptions);
    report.difficulty.openingStrokes = openings.strokes;
    report.difficulty.losingOpenings = openings.losing;
    return report;
}

std::vector<LoadError> CheckLevelDesign(const LevelCatalogue& catalogue,
                                        const std::vector<LevelReport>& reports, bool kindsMeasured) {
    std::vector<LoadError> faults;
    std::map<std::string, std::string> boards;
    std::map<std::string, std::string> plays;
    std::map<std::string, int> levelsNeeding;
    for (const LevelReport& report : reports) {
        const std::string& file = catalogue.levels[static_cast<std::size_t>(report.index)].stage.file;
        for (const std::string& kind : report.needed) ++levelsNeeding[kind];
        if (report.boardKey.empty()) continue;
        if (const auto [earlier, added] = boards.emplace(report.boardKey, report.name); !added)
            faults.push_back(
                {file, 0, "the same board as " + earlier->second + ", but for heat tiles and cherries"});
        if (const auto [earlier, added] = plays.emplace(report.playKey, report.name);
            !added && !KnownSamePlay(report.name, earlier->second))
            faults.push_back({file, 0, "the same best play as " + earlier->second});
    }
    for (const Mechanic& mechanic : kMechanics) {
        if (!kindsMeasured || KindOnlyShows(mechanic.name)) continue;
        bool shown = false;
        for (const LevelReport& report : reports)
            shown = shown || std::find(report.mechanics.begin(), report.mechanics.end(), mechanic.name) !=
                                 report.mechanics.end();
        const int count = levelsNeeding[mechanic.name];
        if (shown && count < kLevelsPerKind)
            faults.push_back({"Stages", 0,
                              std::string("only ") + std::to_string(count) + " levels need the " +
                                  mechanic.name + " tiles; each kind wants " +
                                  std::to_string(kLevelsPerKind) + ": alone, used, combined"});
    }
    // The difficulty figure is only measured with the kinds (its losing openings come with them).
    if (!kindsMeasured) return faults;
    std::vector<CurvePoint> points;
    points.reserve(reports.size());
    for (const LevelReport& report : reports)
        points.push_back({report.name, catalogue.levels[static_cast<std::size_t>(report.index)].stage.file,
                          report.mechanics, report.difficulty.Figure()});
    const auto curve = CheckCurve(points);
    faults.insert(faults.end(), curve.begin(), curve.end());
    return faults;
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
    out << "| Level | Zeros | Mechanics | Needs | Optimal moves | Moves with all cherries | Zero switches | "
           "States | Losing openings | Difficulty | Least health left | Seconds to think | Solve time |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelReport& report : reports) {
        const auto moves = [](const std::optional<Solution>& solution) {
            return solution ? std::to_string(solution->MoveCount()) : std::string("none");
        };
        char time[32];
        std::snprintf(time, sizeof time, "%.1f ms", report.solveSeconds * 1000.0);
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", report.difficulty.Figure());
        const Difficulty& difficulty = report.difficulty;
        // The openings are only tried by validate --course.
        const bool measured = difficulty.openingStrokes > 0;
        out << "| " << report.name << " | " << report.zeros << " | "
            << (report.mechanics.empty() ? std::string("sliding") : Join(report.mechanics, ", ")) << " | "
            << (report.needed.empty() ? std::string("-") : Join(report.needed, ", ")) << " | "
            << moves(report.optimal) << " | " << moves(report.allCherries) << " | "
            << (report.optimal ? std::to_string(report.optimal->zeroSwitches) : "-") << " | "
            << difficulty.states << " | "
            << (measured ? std::to_string(difficulty.losingOpenings) + " of " +
                               std::to_string(difficulty.openingStrokes)
                         : std::string("-"))
            << " | " << (report.optimal && measured ? figure : "-") << " | "
            << (report.optimal ? Percent(report.optimal->leastHealthLeft) : "-") << " | "
            << ThinkingSeconds(report) << " | " << time << " |\n";
    }
}

std::string DescribeMoves(const Solution& solution) {
    std::ostringstream text;
    if (solution.sync && solution.sync->shuttle) {
        text << "from the moment the shuttle at row " << solution.sync->row << ", column "
             << solution.sync->column << " stops at row " << solution.sync->atRow << ", column "
             << solution.sync->atColumn << "\n";
    } else if (solution.sync) {
        text << "from the moment the " << (solution.sync->arrow ? "arrow" : "tile") << " at row "
             << solution.sync->row << ", column " << solution.sync->column << " turns "
             << (solution.sync->arrow ? ToString(solution.sync->direction) : ToString(solution.sync->type))
             << "\n";
    }
    char seconds[32];
    for (const SolverMove& move : solution.moves) {
        if (move.waitSeconds > 0.0f) {
            std::snprintf(seconds, sizeof seconds, "%.2f", move.waitSeconds);
            text << "wait " << seconds << " s\n";
        }
        if (move.kind == SolverMove::Kind::Tap) {
            text << "tap " << ToString(move.zero) << "\n";
            continue;
        }
        text << ToString(move.zero) << " " << ToString(move.direction) << "\n";
    }
    return text.str();
}

namespace {

// The frames of the headless game (thaw-sim runs 60 a second) and what its steps take: a stroke is seen
// on its third frame and lasts six, a tap is seen on its second and lasts two.
constexpr double kFramesPerSecond = 60.0;
constexpr long kStrokeLeadFrames = 2;
constexpr long kStrokeFrames = 6;
constexpr long kTapLeadFrames = 1;
constexpr long kTapFrames = 2;

long FramesOf(double seconds) { return std::lround(seconds * kFramesPerSecond); }

double SecondsOfFrames(long frames) {
    return std::round(static_cast<double>(frames) / kFramesPerSecond * 1e4) / 1e4;
}

nlohmann::json SyncStep(const ClockSync& sync) {
    const double timeout = std::ceil(SecondsOf(sync.periodTicks)) + 1.0;
    if (sync.shuttle)
        return {{"untilShuttle", {sync.row, sync.column}},
                {"at", {sync.atRow, sync.atColumn}},
                {"timeout", timeout}};
    if (sync.arrow)
        return {{"untilArrow", {sync.row, sync.column}},
                {"points", ToString(sync.direction)},
                {"timeout", timeout}};
    return {{"untilTile", {sync.row, sync.column}}, {"becomes", ToString(sync.type)}, {"timeout", timeout}};
}

}  // namespace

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
    // The game's frame by the stage's clock: the play starts at a turn of the sync tile, and the scenario
    // waits for that turn again before a move whenever one comes in between, so that it keeps in step.
    long now = FramesOf(solution.startClockSeconds);
    if (solution.sync) steps.push_back(SyncStep(*solution.sync));
    const auto lastTurnBefore = [&](long frame) -> std::optional<long> {
        if (!solution.sync || solution.sync->periodTicks <= 0) return std::nullopt;
        const long first = FramesOf(SecondsOf(solution.sync->firstTick));
        const long period = FramesOf(SecondsOf(solution.sync->periodTicks));
        if (frame < first) return std::nullopt;
        return first + (frame - first) / period * period;
    };
    for (const SolverMove& move : solution.moves) {
        const bool tap = move.kind == SolverMove::Kind::Tap;
        const long seen = FramesOf(move.atSeconds);
        const long begin = seen - (tap ? kTapLeadFrames : kStrokeLeadFrames);
        if (const auto turn = lastTurnBefore(begin - 3); turn && *turn > now + 6) {
            steps.push_back(SyncStep(*solution.sync));
            now = *turn;
        }
        if (begin > now) steps.push_back({{"wait", SecondsOfFrames(begin - now)}});
        now = std::max(now, begin) + (tap ? kTapFrames : kStrokeFrames);
        if (tap)
            steps.push_back({{"tap", ToString(move.zero)}});
        else
            steps.push_back({{"swipe", ToString(move.direction)}});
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
