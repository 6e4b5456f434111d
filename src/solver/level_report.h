#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/load_error.h"
#include "solver/level_catalogue.h"
#include "solver/level_design_checks.h"
#include "solver/solver.h"

// What the level tool finds out about one level.
struct LevelReport {
    int index = 0;
    std::string name;  // Level001
    int zeros = 0;
    std::vector<std::string> mechanics;
    std::optional<Solution> optimal;
    std::optional<Solution> allCherries;
    double solveSeconds = 0.0;
    // Health lost per second on ordinary floor in this level.
    float levelHeat = 0.0f;
    std::vector<LoadError> errors;
    // The mechanics whose tiles change the best plays when made plain floor, and those that do not.
    std::vector<std::string> needed;
    std::vector<std::string> unneeded;
    Difficulty difficulty;
    std::string boardKey;
    std::string playKey;
    // What keeps the level from being worth playing, though it can be won (CheckLevelDesign).
    std::vector<LoadError> designFaults;
};

// The mechanics a stage uses, in the order the levels teach them: "intersection", "arrow", ...
std::vector<std::string> MechanicsOf(const StageDefinition& stage);

// Solves one level twice, fewest moves and fewest moves with every cherry, and reports every fault:
// the structural ones of its files, no winning play, no play that takes every cherry, an optimal play
// that leaves less than `kLeastHealthLeft` of some zero's health, clocks that cannot be timed. With
// `asCourse` it also solves the level with each kind of tile made floor and from each opening stroke, for
// the needed kinds, the difficulty and the design faults.
LevelReport ReportLevel(const LevelCatalogue& catalogue, int index, bool asCourse = false);

// Faults of the level list as a course: a board or a best play met in an earlier level (but for the one
// pair KnownSamePlay allows) and, when the reports measured the kinds each level needs and their
// difficulty, a kind of tile needed by fewer than three levels and a curve that does not rise with rests
// (CheckCurve).
std::vector<LoadError> CheckLevelDesign(const LevelCatalogue& catalogue,
                                        const std::vector<LevelReport>& reports, bool kindsMeasured);

// Past this level (1-based) a best play takes more than kFewestMovesLate - 1 moves.
inline constexpr int kLateLevel = 20;
inline constexpr int kFewestMovesLate = 4;
// Each kind of tile is taught alone, used, then combined: at least this many levels need it.
inline constexpr int kLevelsPerKind = 3;

// Cherry gates that no player can pass: more cherries than all the levels before the gate hold.
std::vector<LoadError> CheckCherryGates(const LevelCatalogue& catalogue);

// Players think between strokes: the optimal play must leave this much of every zero's health.
inline constexpr float kLeastHealthLeft = 0.4f;

// The cherry gates, each with the cherries a player has at it who completed every level before it and who
// only played each one's best play, in Markdown.
void PrintCherryGates(const LevelCatalogue& catalogue, const std::vector<LevelReport>& reports,
                      std::ostream& out);

// The table of docs/levels.md, in Markdown.
void PrintLevelTable(const std::vector<LevelReport>& reports, std::ostream& out);

// The moves of a play, one per line: "Right", "tap Zero02".
std::string DescribeMoves(const Solution& solution);

// A thaw-sim scenario that starts the game from boot as a player who has completed every level before
// `index` with all their cherries and opens level `index`, plays `solution` with real taps and strokes,
// and waits for the level-complete state.
std::string SolutionScenario(const LevelCatalogue& catalogue, int index, const Solution& solution);
