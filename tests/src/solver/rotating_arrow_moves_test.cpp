// The solver's rotating arrows: a stroke that lands on one may find it pointing any of its directions,
// the player waiting for the turn it needs.
#include "solver/rotating_arrow_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/stage_board.h"
#include "board/stage_file.h"
#include "data/config.h"
#include "solver/solver.h"

namespace {

StageDefinition Stage(const std::string& text) {
    auto parse = ParseStage(text, "Stages/Test.stage");
    EXPECT_TRUE(parse.stage) << text << (parse.errors.empty() ? "" : parse.errors.front().ToString());
    return parse.stage.value_or(StageDefinition{});
}

SolveResult SolveWith(const std::string& text, float levelHeat) {
    SolveOptions options;
    options.levelHeat = levelHeat;
    return Solve(Stage(text), options);
}

std::string Arrow(const char* directions, const char* interval, char symbol = 'r') {
    return std::string("legend ") + symbol + " Auto behaviour=RotatingArrow directions=" + directions +
           " interval=" + interval + "\n";
}

TEST(RotatingArrowMovesTest, AStrokeWaitsForTheArrowToTurnTheWayTheBestPlayNeeds) {
    struct Case {
        const char* name;
        std::string stage;
        // Strokes of the best play (-1: no play wins) and what its last stroke waits for.
        int strokes;
        std::optional<ArrowWait> wait;
    };
    const Case cases[] = {
        {"pointing Up it would push the zero nowhere: wait for Right", Arrow("Up,Right", "2") + "|S.r.E\n", 1,
         ArrowWait{0, 2, Direction::Right, 4.0f}},
        {"pointing Right from the start: still wait for its turn there", Arrow("Right,Up", "2") + "|S.r.E\n",
         1, ArrowWait{0, 2, Direction::Right, 4.0f}},
        {"three directions: the middle one, a cycle of four turns",
         Arrow("Up,Down,Right", "1.5") + "|S.r.\n|  .\n|  E\n", 1, ArrowWait{0, 2, Direction::Down, 6.0f}},
        {"the slide to the arrow (1.28 s) fits its interval", Arrow("Up,Right", "2") + "|S.......r.E\n", 1,
         ArrowWait{0, 8, Direction::Right, 4.0f}},
        {"the slide to the arrow is longer than its interval: it may turn on the way",
         Arrow("Up,Right", "1") + "|S.......r.E\n", -1, std::nullopt},
        {"a second rotating arrow on the way is not played",
         Arrow("Up,Right", "2") + Arrow("Up,Right", "2", 'q') + "|S.r.q.E\n", -1, std::nullopt},
        {"a plain arrow after it is", Arrow("Up,Right", "2") + "|S.r.>.E\n", 1,
         ArrowWait{0, 2, Direction::Right, 4.0f}},
        {"neither way leads home: Up would leave the zero on the arrow, Left sends it back",
         Arrow("Up,Left", "2") + "|S.r\n|  E\n", -1, std::nullopt},
        {"an arrow that never turns is a plain arrow at its first direction",
         Arrow("Right,Up", "0") + "|S.r.E\n", 1, std::nullopt},
        {"... pointing nowhere, it lets the zero be swiped on from it", Arrow("Up,Right", "0") + "|S.r.E\n",
         2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = SolveWith(c.stage, 0.0f);
        if (c.strokes < 0) {
            EXPECT_FALSE(result.solution);
            continue;
        }
        ASSERT_TRUE(result.solution);
        EXPECT_EQ(result.solution->MoveCount(), c.strokes);
        EXPECT_EQ(result.solution->moves.back().arrowWait, c.wait);
    }
}

TEST(RotatingArrowMovesTest, TheWaitIsChargedInFullToTheZerosHeat) {
    // The zero leaves its spawn point first, so it melts while it waits for the arrow.
    const std::string board = "|S\n|..r.E\n";
    const float heat = 2.0f;
    const SolveResult plain = SolveWith("|S\n|..>.E\n", heat);
    const SolveResult rotating = SolveWith(Arrow("Up,Right", "1.5") + board, heat);
    ASSERT_TRUE(plain.solution && rotating.solution);
    ASSERT_EQ(rotating.solution->MoveCount(), 2);
    EXPECT_EQ(rotating.solution->moves[1].arrowWait, (ArrowWait{1, 2, Direction::Right, 3.0f}));
    EXPECT_NEAR(plain.solution->leastHealthLeft - rotating.solution->leastHealthLeft,
                heat * 3.0f / Config::playInitialHealth, 1e-4f);
    EXPECT_NEAR(rotating.solution->slideSeconds, plain.solution->slideSeconds, 1e-4f)
        << "the wait is no slide";
}

TEST(RotatingArrowMovesTest, AStrokeThatMissesTheArrowIsPlayedOnce) {
    const StageDefinition stage = Stage(Arrow("Up,Right", "2") + "|S.r.E\n|.\n");
    const RotatingArrows arrows(stage);
    const Board board = BoardOfStage(stage);
    const BoardState start = StartState(board);
    const auto down = arrows.Outcomes(board, start, 0, Direction::Down);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_FALSE(down.front().wait);
    const auto right = arrows.Outcomes(board, start, 0, Direction::Right);
    ASSERT_EQ(right.size(), 1u) << "pointing Up it would leave the zero on the arrow";
    ASSERT_TRUE(right.front().wait);
    EXPECT_EQ(right.front().wait->direction, Direction::Right);
    EXPECT_EQ(right.front().arrivalLeg, 0u);
    EXPECT_FLOAT_EQ(right.front().interval, 2.0f);
}

}  // namespace
