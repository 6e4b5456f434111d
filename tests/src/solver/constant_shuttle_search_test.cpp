// The solver on stages with Constant shuttles: a shuttle that never stops is found by the rules only at
// the moment it stands at an end, so its cells are gaps, and a stroke whose slide that moment would change
// is only made well away from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/stage_file.h"
#include "data/config.h"
#include "solver/solver.h"
#include "solver/stage_clock.h"
#include "support/random_board.h"
#include "support/test_stage.h"

namespace {

// Legs of 1 s: time=0.5, each leg lasting twice that.
const std::string kShuttle = "legend c Regular behaviour=Translating mode=Constant move=0,1 time=0.5\n";
constexpr double kLegSeconds = 1.0;

SolveResult SolveWith(const std::string& text, bool allCherries = false) {
    SolveOptions options;
    options.allCherries = allCherries;
    return Solve(Stage(text), options);
}

int Strokes(const SolveResult& result) { return result.solution ? result.solution->MoveCount() : -1; }

TEST(ConstantShuttleSearchTest, AShuttleThatNeverStopsIsAGapAndIsNeverCountedOn) {
    const struct {
        const char* name;
        std::string stage;
        int strokes;
        bool waits;  // the best play waits for the shuttle to have left
    } cases[] = {
        // Right stops before the shuttle's cell; the zero never stands on it, so it never reaches E.
        {"the shuttle's cells are gaps", kShuttle + "|S.c E\n", -1, false},
        // The play starts as the shuttle stops at its far end, below it: the stroke up to that cell waits
        // until it has left.
        {"a stroke up to it waits for it to leave",
         "legend c Regular behaviour=Translating mode=Constant move=1,0 time=0.5\n|  c\n|S. \n| .\n| .E\n", 3,
         true},
        {"a stroke away from it does not wait", kShuttle + "|.Sc \n|.\n|..E\n", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = SolveWith(c.stage);
        EXPECT_EQ(Strokes(result), c.strokes);
        if (result.solution) {
            EXPECT_EQ(result.solution->waitSeconds > 0.0f, c.waits);
        }
    }
}

// A plain search of one zero on floor, gaps, stop tiles, hazards and Constant shuttles (each laid out at
// a 'c' and shuttling to the gap on its right, 1 s a leg), tick by tick: where the zero stands, the tick
// in the shuttles' cycle and the cherries taken. A slide stops before a shuttle's cell; one that stopped
// there would have gone on had the shuttle stood there, so it is only made when the shuttle stands there
// at no moment from the timing margin before the stroke to the margin after the slide.
class PlainShuttleSearch {
public:
    PlainShuttleSearch(std::vector<std::string> board, std::vector<std::pair<int, int>> cherries)
        : board_(std::move(board)), cherries_(std::move(cherries)) {}

    int Solve(bool allCherries) const {
        using State = std::tuple<int, int, int, unsigned>;  // row, column, tick, cherries
        int startRow = 0;
        int startColumn = 0;
        for (int row = 0; row < static_cast<int>(board_.size()); ++row)
            for (int column = 0; column < static_cast<int>(board_[static_cast<std::size_t>(row)].size());
                 ++column)
                if (At(row, column) == 'S') std::tie(startRow, startColumn) = std::pair(row, column);
        const int period = static_cast<int>(std::lround(2.0 * kLegSeconds / kTickSeconds));
        std::set<State> seen;
        // A play starts as the shuttles stop at their far ends, the moment a player can wait for.
        std::vector<State> layer{{startRow, startColumn, TicksOf(kLegSeconds), 0u}};
        seen.insert(layer.front());
        const unsigned all = (1u << cherries_.size()) - 1;
        for (int strokes = 0; strokes <= 12; ++strokes) {
            // Waiting is free here: every tick of the cycle.
            for (std::size_t i = 0; i < layer.size(); ++i) {
                auto [row, column, tick, taken] = layer[i];
                const State waited{row, column, (tick + 1) % period, taken};
                if (seen.insert(waited).second) layer.push_back(waited);
            }
            std::vector<State> nextLayer;
            for (const auto& [row, column, tick, taken] : layer) {
                for (const auto& [dr, dc] :
                     {std::pair(-1, 0), std::pair(1, 0), std::pair(0, 1), std::pair(0, -1)}) {
                    std::vector<std::pair<int, int>> cells{{row, column}};
                    bool stopTile = false;
                    while (true) {
                        const auto [r, c] = cells.back();
                        if (cells.size() > 1 && (At(r, c) == '+' || At(r, c) == 'E')) {
                            stopTile = true;
                            break;
                        }
                        if (IsGap(r + dr, c + dc)) break;
                        cells.emplace_back(r + dr, c + dc);
                    }
                    if (cells.size() < 2) continue;
                    const double total = static_cast<double>(cells.size() - 1) * Config::animationData.time;
                    const double at = SecondsOf(tick);
                    const auto [endRow, endColumn] = cells.back();
                    if (!stopTile) {
                        const int end = ShuttleEndAt(endRow + dr, endColumn + dc);
                        if (end >= 0 && StandsThere(end == 1, at - kTimingMarginSeconds,
                                                    at + total + kTimingMarginSeconds))
                            continue;
                    }
                    bool broken = false;
                    unsigned gained = taken;
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        const auto [r, c] = cells[i];
                        if (i > 0 && At(r, c) == 'X') broken = true;
                        for (std::size_t k = 0; k < cherries_.size(); ++k)
                            if (cherries_[k] == std::pair(r, c)) gained |= 1u << k;
                    }
                    if (broken) continue;
                    if (At(endRow, endColumn) == 'E') {
                        if (!allCherries || gained == all) return strokes + 1;
                        continue;
                    }
                    const int next = (tick + TicksOf(total + kMoveGapSeconds)) % period;
                    const State state{endRow, endColumn, next, gained};
                    if (seen.insert(state).second) nextLayer.push_back(state);
                }
            }
            layer = std::move(nextLayer);
        }
        return -1;
    }

private:
    char At(int row, int column) const {
        if (row < 0 || row >= static_cast<int>(board_.size())) return ' ';
        const std::string& line = board_[static_cast<std::size_t>(row)];
        if (column < 0 || column >= static_cast<int>(line.size())) return ' ';
        return line[static_cast<std::size_t>(column)];
    }

    bool IsGap(int row, int column) const { return At(row, column) == ' ' || At(row, column) == 'c'; }

    // 0: a shuttle's own cell, 1: the far end of the shuttle on its left, -1: neither.
    int ShuttleEndAt(int row, int column) const {
        if (At(row, column) == 'c') return 0;
        if (At(row, column - 1) == 'c') return 1;
        return -1;
    }

    // The shuttle stands on its own cell at 0, 2, 4... s and at its far end at 1, 3, 5... s.
    static bool StandsThere(bool farEnd, double from, double to) {
        for (double moment = farEnd ? kLegSeconds : 0.0; moment <= to; moment += 2.0 * kLegSeconds)
            if (moment >= from) return true;
        return false;
    }

    std::vector<std::string> board_;
    std::vector<std::pair<int, int>> cherries_;
};

// On many small random boards with Constant shuttles the solver finds exactly the strokes the plain search
// finds, with and without every cherry.
TEST(ConstantShuttleSearchTest, AgreesWithAPlainTimedSearchOnManySmallBoards) {
    std::mt19937 random(42);
    const std::string kinds = "......  +Xccc";
    int solvable = 0;
    int shuttlesMatter = 0;
    for (int round = 0; round < 120; ++round) {
        RandomBoard board = MakeRandomBoard(random, kinds);
        // Each shuttle's far end, the cell on its right, is a gap of its own (or off the board); a shuttle
        // whose far end holds the zero's, the end point's or a cherry's cell is left out.
        const auto free = [&](int row, int column) {
            return std::find(board.placed.begin(), board.placed.end(), std::pair(row, column)) ==
                   board.placed.end();
        };
        for (std::size_t row = 0; row < board.rows.size(); ++row)
            for (std::size_t column = 0; column < board.rows[row].size(); ++column) {
                std::string& line = board.rows[row];
                if (line[column] != 'c' || column + 1 >= line.size()) continue;
                if (free(static_cast<int>(row), static_cast<int>(column) + 1))
                    line[column + 1] = ' ';
                else
                    line[column] = ' ';
            }
        std::string text = board.Text();
        if (board.Holds('c')) text.insert(0, kShuttle);
        const PlainShuttleSearch plain(board.rows, board.cherries);
        for (const bool allCherries : {false, true}) {
            SCOPED_TRACE(text + (allCherries ? "with all the cherries" : ""));
            const int expected = plain.Solve(allCherries);
            EXPECT_EQ(Strokes(SolveWith(text, allCherries)), expected);
            if (expected > 0) ++solvable;
        }
        const std::string floor = board.Text('c');
        if (Strokes(SolveWith(floor)) != Strokes(SolveWith(text))) ++shuttlesMatter;
    }
    EXPECT_GT(solvable, 60) << "the boards must be worth comparing";
    EXPECT_GT(shuttlesMatter, 5) << "and their shuttles must change some of them";
}

}  // namespace
