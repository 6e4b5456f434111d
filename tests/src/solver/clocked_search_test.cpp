// The solver on stages whose tiles keep time: blinking tiles, rotating arrows and delayed hazards, each
// met at the moment the zero comes by, and the player's waits between moves.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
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

// An unsolved stage gives -1, the same value the cases and the plain search use for no win, so
// results can be compared directly.
int Strokes(const SolveResult& result) { return result.solution ? result.solution->MoveCount() : -1; }

SolveResult SolveWith(const std::string& text, float levelHeat = 0.0f, bool allCherries = false) {
    SolveOptions options;
    options.levelHeat = levelHeat;
    options.allCherries = allCherries;
    return Solve(Stage(text), options);
}

// Gives one legend line, to be put in front of the board text. A second arrow with its own timing
// needs another symbol, as in the case with r and q.
std::string Arrow(const char* directions, const char* interval, char symbol = 'r') {
    return std::string("legend ") + symbol + " Auto behaviour=RotatingArrow directions=" + directions +
           " interval=" + interval + "\n";
}

// Delay and interval are in seconds: the tile is floor until delay + interval, then hazard and
// floor by turns, an interval each. Blinking("1", "2") is first a hazard from 3 s to 5 s.
std::string Blinking(const char* delay, const char* interval, char symbol = 'b') {
    return std::string("legend ") + symbol + " Regular behaviour=Blinking blinksTo=Hazard delay=" + delay +
           " interval=" + interval + "\n";
}

TEST(ClockedSearchTest, StrokesMeetEachClockedTileAsItIsWhenTheZeroComesBy) {
    struct Case {
        const char* name;
        std::string stage;
        int strokes;  // -1: no play wins
        // The play waits (beyond the moment between moves) at least this long, in all.
        float leastWait = 0.0f;
    };
    const Case cases[] = {
        {"pointing Up it would push the zero nowhere: wait for Right", Arrow("Up,Right", "2") + "|S.r.E\n",
         1},
        {"three directions: the last is waited for", Arrow("Up,Right,Down", "1.5") + "|S.r.\n|  .\n|  E\n",
         1},
        {"the slide to the arrow may take longer than its interval, timed right",
         Arrow("Up,Right", "1") + "|S.......r.E\n", 1},
        {"two rotating arrows on one slide, each met in its turn",
         Arrow("Up,Right", "2") + Arrow("Up,Right", "2", 'q') + "|S.r.q.E\n", 1},
        {"neither way leads home: Up would leave the zero on the arrow, Left sends it back",
         Arrow("Up,Left", "2") + "|S.r\n|  E\n", -1},
        {"an arrow that never turns is a plain arrow at its first direction",
         Arrow("Right,Up", "0") + "|S.r.E\n", 1},
        {"a blinking tile is crossed while it is floor", Blinking("1", "2") + "|S.b.E\n", 1},
        {"a zero rests on a blinking tile while it is floor", Blinking("1", "2") + "|S.b\n|  .\n|  E\n", 2},
        // Floor for 0.5 s at a time: a slide there and the moment before the next stroke do not fit.
        {"a blinking tile floor too briefly to rest on", Blinking("0", "0.5") + "|S.b\n|  .\n|  E\n", -1},
        {"... but long enough to slide over", Blinking("0", "0.5") + "|S.b.E\n", 1},
        // The hazard up the column stays on for good: the only way is the blinking tile, in its turn.
        {"the player waits at the start for the blinking tile", Blinking("0", "3") + "|S.b.E\n", 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = SolveWith(c.stage);
        EXPECT_EQ(Strokes(result), c.strokes);
        // Unsolvable cases have no solution to look into; for them the stroke count of -1 is the
        // whole check.
        if (result.solution) {
            EXPECT_GE(result.solution->waitSeconds, c.leastWait);
        }
    }
}

TEST(ClockedSearchTest, APlayIsTimedFromATurnOfItsLongestClock) {
    // The first two numbers of a sync are the row and column of the tile that is waited for, the
    // last two its first turn and its cycle in ticks, 20 to the second. For delay 1 and interval 2
    // the first turn is at 3 s, 60 ticks, and the cycle is 4 s, 80 ticks. The arrow with three
    // directions turns to Down after two intervals, 3 s, and repeats after four, 6 s or 120 ticks.
    const struct {
        const char* name;
        std::string stage;
        std::optional<ClockSync> sync;
        bool problem;
    } cases[] = {
        {"no clock", "|S.>.E\n", std::nullopt, false},
        {"a blinking tile turns a hazard first at delay + interval, then every two intervals",
         Blinking("1", "2") + "|S.b.E\n", ClockSync{0, 2, false, Direction::None, TileType::Hazard, 60, 80},
         false},
        {"an arrow turns to its last direction once a cycle", Arrow("Up,Right,Down", "1.5") + "|S.r.E\n",
         ClockSync{0, 2, true, Direction::Down, TileType::Regular, 60, 120}, false},
        {"the longer beat times both", Arrow("Up,Right", "1") + Blinking("0", "2") + "|S.r.b.E\n",
         ClockSync{0, 4, false, Direction::None, TileType::Hazard, 40, 80}, false},
        {"beats that do not fit into one another",
         Arrow("Up,Right", "1.5") + Blinking("0", "2") + "|S.r.b.E\n",
         ClockSync{0, 4, false, Direction::None, TileType::Hazard, 40, 80}, true},
        {"an arrow whose every way comes twice a cycle has no turn to wait for",
         Arrow("Up,Right,Up", "1") + "|S.r.E\n", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageClock clock(Stage(c.stage));
        EXPECT_EQ(clock.Sync(), c.sync);
        // A problem does not exclude a sync. With an arrow cycle of 3 s and a blinking cycle of 4
        // s the longer one is still given, but the shorter does not fit into it, so the problem is
        // reported as well.
        EXPECT_EQ(!clock.SyncProblem().empty(), c.problem) << clock.SyncProblem();
    }
}

TEST(ClockedSearchTest, WaitsCostHeatWhereTheZeroStands) {
    // The zero leaves its spawn point first, so it melts while it waits for the arrow.
    const float heat = 2.0f;
    // Both stages have the same shape and take a stroke down and one right; they differ in the
    // arrow, fixed or rotating. The difference in health between them is therefore the price of
    // waiting.
    const SolveResult plain = SolveWith("|S\n|..>.E\n", heat);
    const SolveResult rotating = SolveWith(Arrow("Up,Right", "3") + "|S\n|..r.E\n", heat);
    ASSERT_TRUE(plain.solution && rotating.solution);
    ASSERT_EQ(rotating.solution->MoveCount(), 2);
    const float waited = rotating.solution->waitSeconds;
    // Health left is a share of the initial health, so a wait of w seconds at heat 2 should cost 2
    // * w / playInitialHealth.
    EXPECT_NEAR(plain.solution->leastHealthLeft - rotating.solution->leastHealthLeft,
                heat * waited / Config::playInitialHealth, 1e-3f);
    EXPECT_NEAR(rotating.solution->slideSeconds, plain.solution->slideSeconds, 1e-4f)
        << "the wait is no slide";
}

TEST(ClockedSearchTest, SolvesOnFromAMomentOfAPlay) {
    const StageDefinition stage = Stage(Blinking("1", "2") + "|S.b.E\n|.\n|.\n");
    PlayPosition position = StartPosition(stage);
    EXPECT_EQ(position.selected, 0);
    const SolveResult fromStart = SolveFrom(stage, position, SolveOptions{});
    ASSERT_TRUE(fromStart.solution);
    EXPECT_EQ(fromStart.solution->MoveCount(), 1);
    // The zero has slid down the column meanwhile: up, then right.
    position.board.zeroCells[0] = Cell{2, 0, 0};
    // One stroke has been made already, so the position describes a play under way. The count
    // expected below covers just the strokes still to come.
    position.swiped = 1;
    const SolveResult later = SolveFrom(stage, position, SolveOptions{});
    ASSERT_TRUE(later.solution);
    EXPECT_EQ(later.solution->MoveCount(), 2);
}

// A plain search of one zero on floor, gaps, stop tiles, hazards and blinking tiles, tick by tick: where
// the zero stands, the tick in the blinking tiles' cycle, the cherries taken. It knows nothing of the
// solver's board model, only the game's timing.
class PlainClockedSearch {
public:
    PlainClockedSearch(std::vector<std::string> board, std::vector<std::pair<int, int>> cherries, float delay,
                       float interval)
        : board_(std::move(board)), cherries_(std::move(cherries)), delay_(delay), interval_(interval) {}

    // Strokes of the best play, -1 when none wins.
    int Solve(bool allCherries) const {
        using State = std::tuple<int, int, int, unsigned>;  // row, column, tick, cherries
        int startRow = 0;
        int startColumn = 0;
        for (int row = 0; row < static_cast<int>(board_.size()); ++row)
            for (int column = 0; column < static_cast<int>(board_[static_cast<std::size_t>(row)].size());
                 ++column)
                if (At(row, column) == 'S') std::tie(startRow, startColumn) = std::pair(row, column);
        // Two intervals make a cycle. With a delay of 0.5 s and an interval of 1 s the cycle is 2
        // s, 40 ticks, and the first turn to hazard is at 1.5 s, tick 30. Rounding keeps a
        // division that falls slightly short from losing a tick.
        const int period = static_cast<int>(std::lround(2.0 * interval_ / kTickSeconds));
        const int first = static_cast<int>(std::lround((delay_ + interval_) / kTickSeconds));
        std::set<State> seen;
        // The play starts at the first turn to hazard, not at time zero, matching the moment from
        // which the solver times a play.
        std::vector<State> layer{{startRow, startColumn, first, 0u}};
        seen.insert(layer.front());
        // One bit for each cherry. Without cherries this is 0, which equals the starting mask, so
        // asking for all of them changes nothing.
        const unsigned all = (1u << cherries_.size()) - 1;
        // Each round handles the positions reached with the same number of strokes, so the first
        // win found has the fewest. The bound ends the search: a win from the last round counts 13
        // strokes, and beyond that the answer is -1.
        for (int strokes = 0; strokes <= 12; ++strokes) {
            // Waiting: every tick the zero may still stand where it is.
            for (std::size_t i = 0; i < layer.size(); ++i) {
                // A copy and not a reference, because the emplace_back below can move the vector's
                // elements. The loop also visits the entries it appends, so a wait goes on tick by
                // tick until the state is known or the tile turns.
                auto [row, column, tick, taken] = layer[i];
                const int next = tick + 1;
                // Folds the tick into one cycle counted from the first turn, so that waiting
                // yields finitely many states. With first 30 and period 40, tick 70 becomes 30
                // again. Folding to below the first turn would land in the opening stretch, where
                // there is no hazard yet.
                const int folded = first + (next - first) % period;
                // A zero on a blinking tile may wait for just as long as the tile stays floor, up
                // to the next tick and the margin after it. On the other tiles it can wait freely.
                if (At(row, column) == 'b' &&
                    HazardDuring(SecondsOf(tick), SecondsOf(next) + kTimingMarginSeconds))
                    continue;
                if (seen.insert({row, column, folded, taken}).second)
                    layer.emplace_back(row, column, folded, taken);
            }
            std::vector<State> nextLayer;
            for (const auto& [row, column, tick, taken] : layer) {
                for (const auto& [dr, dc] :
                     {std::pair(-1, 0), std::pair(1, 0), std::pair(0, 1), std::pair(0, -1)}) {
                    std::vector<std::pair<int, int>> cells{{row, column}};
                    while (true) {
                        const auto [r, c] = cells.back();
                        // The size check lets a zero that already stands on a stop tile leave it;
                        // without it such a zero could never move again. Hazards do not end the
                        // slide here, they are judged once its whole path is known.
                        if (cells.size() > 1 && (At(r, c) == '+' || At(r, c) == 'E')) break;
                        if (At(r + dr, c + dc) == ' ') break;
                        cells.emplace_back(r + dr, c + dc);
                    }
                    // A gap lies directly ahead, so the zero would not move and no stroke is
                    // counted.
                    if (cells.size() < 2) continue;
                    const std::size_t moved = cells.size() - 1;
                    const double total = static_cast<double>(moved) * Config::animationData.time;
                    // The time at which the slide has covered a distance, the inverse of a sine
                    // easing that starts fast and slows down. Half the way is done after a third
                    // of the time, as asin(0.5) is a third of a right angle. The clamp sends the
                    // half cell before the start to 0 and the one after the end to the full time.
                    const auto timeAt = [&](double distance) {
                        return std::asin(std::clamp(distance / static_cast<double>(moved), 0.0, 1.0)) /
                               (M_PI / 2.0) * total;
                    };
                    const double at = SecondsOf(tick);
                    bool broken = false;
                    unsigned gained = taken;
                    double arrival = 0.0;
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        const auto [r, c] = cells[i];
                        // A cell counts as occupied from half a cell before its middle to half a
                        // cell after. On a slide of two cells the first one entered is occupied
                        // from distance 0.5 to 1.5, about 16% to 54% of the slide's time.
                        const double from = at + timeAt(static_cast<double>(i) - 0.5);
                        const double to = at + timeAt(static_cast<double>(i) + 0.5);
                        // After the loop this holds the moment the zero got onto its last cell,
                        // which the check for resting there starts from.
                        arrival = from;
                        if (i > 0 && At(r, c) == 'X') broken = true;
                        // The starting cell is tested too, since the zero is still over it as the
                        // slide begins. The margin on both sides rejects strokes that would need
                        // perfect timing.
                        if (At(r, c) == 'b' &&
                            HazardDuring(from - kTimingMarginSeconds, to + kTimingMarginSeconds))
                            broken = true;
                        for (std::size_t k = 0; k < cherries_.size(); ++k)
                            if (cherries_[k] == std::pair(r, c)) gained |= 1u << k;
                    }
                    if (broken) continue;
                    const auto [endRow, endColumn] = cells.back();
                    // Reaching the end point finishes the play, so a slide that arrives there
                    // without the cherries asked for is dropped and not searched further.
                    if (At(endRow, endColumn) == 'E') {
                        if (!allCherries || gained == all) return strokes + 1;
                        continue;
                    }
                    // The next stroke can come after the slide and the moment between moves.
                    // Resting on a blinking tile must be possible for all that time, which is why
                    // a tile that is floor for 0.5 s can be crossed but not stopped on.
                    const int next = tick + TicksOf(total + kMoveGapSeconds);
                    if (At(endRow, endColumn) == 'b' &&
                        HazardDuring(arrival, SecondsOf(next) + kTimingMarginSeconds))
                        continue;
                    const State state{endRow, endColumn, first + (next - first) % period, gained};
                    // The set is shared by all rounds: a state already reached with as few or
                    // fewer strokes cannot lead to a better play, so it is not searched again.
                    if (seen.insert(state).second) nextLayer.push_back(state);
                }
            }
            layer = std::move(nextLayer);
        }
        return -1;
    }

private:
    char At(int row, int column) const {
        // Outside the board reads as a gap, beyond the end of a shorter row too, so a slide stops
        // at the edge without a check of its own.
        if (row < 0 || row >= static_cast<int>(board_.size())) return ' ';
        const std::string& line = board_[static_cast<std::size_t>(row)];
        if (column < 0 || column >= static_cast<int>(line.size())) return ' ';
        return line[static_cast<std::size_t>(column)];
    }

    // A blinking tile is a hazard from delay + interval for an interval, every two intervals.
    bool HazardAt(double seconds) const {
        if (seconds < delay_ + interval_) return false;
        // Odd intervals after the delay are hazard. With delay 0.5 and interval 1, the time 1.5 s
        // gives 1, a hazard, and 2.5 s gives 2, floor again.
        return static_cast<long long>(std::floor((seconds - delay_) / interval_)) % 2 == 1;
    }

    bool HazardDuring(double from, double to) const {
        // Samples every 0.01 s and then the end itself, which the stepping may miss. The phases in
        // these boards last 0.75 s or 1 s, so none can slip between two samples.
        for (double t = from; t < to; t += 0.01)
            if (HazardAt(t)) return true;
        return HazardAt(to);
    }

    std::vector<std::string> board_;
    std::vector<std::pair<int, int>> cherries_;
    double delay_;
    double interval_;
};

// On many small random boards with blinking tiles the solver finds exactly the strokes the plain search
// finds, with and without every cherry.
TEST(ClockedSearchTest, AgreesWithAPlainTimedSearchOnManySmallBoards) {
    // A fixed seed gives the same engine output in each run, so a board that fails can be met
    // again.
    std::mt19937 random(24);
    const std::string kinds = "......  +Xbbb";
    int solvable = 0;
    int blinkingMatters = 0;
    for (int round = 0; round < 100; ++round) {
        const RandomBoard board = MakeRandomBoard(random, kinds);
        // This must agree with the interval written into the legend below, as the 0.5 passed to
        // the plain search must agree with its delay; otherwise the two searches would time
        // different stages.
        const float interval = round % 2 == 0 ? 1.0f : 0.75f;
        std::string text = board.Text();
        if (board.Holds('b'))
            text.insert(0, "legend b Regular behaviour=Blinking blinksTo=Hazard delay=0.5 interval=" +
                               std::string(round % 2 == 0 ? "1\n" : "0.75\n"));
        const PlainClockedSearch plain(board.rows, board.cherries, 0.5f, interval);
        for (const bool allCherries : {false, true}) {
            SCOPED_TRACE(text + (allCherries ? "with all the cherries" : ""));
            const int expected = plain.Solve(allCherries);
            EXPECT_EQ(Strokes(SolveWith(text, 0.0f, allCherries)), expected);
            // Counted for each of the two cherry settings, so a round can add up to 2. The minimum
            // checked at the end keeps the comparison from passing on boards where both sides
            // mostly say -1.
            if (expected > 0) ++solvable;
        }
        const std::string floor = board.Text('b');
        // Counts the boards whose stroke count differs between the two texts. Without enough of
        // them, a solver that ignored blinking could agree just as well.
        if (Strokes(SolveWith(floor)) != Strokes(SolveWith(text))) ++blinkingMatters;
    }
    EXPECT_GT(solvable, 60) << "the boards must be worth comparing";
    EXPECT_GT(blinkingMatters, 5) << "and their blinking tiles must change some of them";
}

}  // namespace
