// The level solver against a plain breadth-first search of the sliding rules (tests/src/board/
// slide_solver), and the heat, hazard and cherry cases only it knows.
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/stage_file.h"
#include "src/board/slide_solver.h"
#include "support/random_board.h"
#include "support/test_stage.h"

namespace {

int Moves(const SolveResult& result) { return result.solution ? result.solution->MoveCount() : -1; }

int Strokes(const SolveResult& result) {
    if (!result.solution) return -1;
    int strokes = 0;
    for (const SolverMove& move : result.solution->moves)
        if (move.kind == SolverMove::Kind::Stroke) ++strokes;
    return strokes;
}

SolveResult SolveWith(const StageDefinition& stage, float levelHeat, bool allCherries = false) {
    SolveOptions options;
    options.levelHeat = levelHeat;
    options.allCherries = allCherries;
    return Solve(stage, options);
}

// Without heat the solver must find exactly what a plain search of every swipe finds: whether the board
// can be won, with and without every cherry, and for a lone zero in how many strokes.
TEST(SolverTest, AgreesWithAPlainSearchOnManySmallBoards) {
    std::mt19937 random(15);
    int solvable = 0;
    for (int board = 0; board < 400; ++board) {
        const int zeros = board % 4 == 0 ? 2 : 1;
        // Floor, gaps and the tiles both searches know, with a spawn point per zero.
        const std::string text = MakeRandomBoard(random, "....... +^v<>X", zeros).Text();
        const StageDefinition stage = Stage(text);
        const SlideSolve plain = SolveStage(stage);
        ASSERT_TRUE(plain.solution) << plain.unsupported;
        const SolveResult best = SolveWith(stage, 0.0f);
        const SolveResult allCherries = SolveWith(stage, 0.0f, true);
        EXPECT_EQ(best.solution.has_value(), plain.solution->moves >= 0) << text;
        EXPECT_EQ(allCherries.solution.has_value(), plain.solution->movesWithAllCherries >= 0) << text;
        if (zeros == 1) {
            EXPECT_EQ(Moves(best), plain.solution->moves) << text;
            EXPECT_EQ(Moves(allCherries), plain.solution->movesWithAllCherries) << text;
        } else if (best.solution) {
            // Taps count as moves for the solver, so it may take a stroke more to spare a tap.
            EXPECT_GE(Strokes(best), plain.solution->moves) << text;
        }
        if (best.solution) ++solvable;
    }
    // The boards must be worth comparing: a good share of them can be won.
    EXPECT_GT(solvable, 80);
}

TEST(SolverTest, CountsTheTapsThatChooseAndSwitchZeros) {
    // The top zero cannot stop above its end point alone: the bottom one comes up first and waits.
    const StageDefinition stage = Stage("|S.....\n|   ..\n|   E.\n|    S\n|    .\n|    E\n");
    const SolveResult result = SolveWith(stage, 0.0f);
    ASSERT_TRUE(result.solution);
    const auto& moves = result.solution->moves;
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0].kind, SolverMove::Kind::Tap);
    EXPECT_EQ(moves[0].zero, ZeroID::Zero02);
    EXPECT_EQ(result.solution->zeroSwitches, 1) << "the second tap switches; the first only chooses";
    // When the first zero is home the other takes over without a tap.
    EXPECT_EQ(moves.back().kind, SolverMove::Kind::Stroke);
    EXPECT_EQ(moves.back().zero, ZeroID::Zero02);
}

// Heat: each case a board, the level's rate and the moves of the best play (-1: none wins).
TEST(SolverTest, HeatIsABudgetPerZero) {
    const struct {
        const char* name;
        const char* stage;
        float levelHeat;
        int moves;
    } cases[] = {
        // A straight run of 40 cells takes 6.4 s of sliding: 100 health lasts at 15 a second, not at 16.
        {"long slide, cool enough", "|S.......................................E\n", 15.0f, 1},
        {"long slide, too hot", "|S.......................................E\n", 16.0f, -1},
        // A heater on the short way melts five times as fast: the long way round is the only one.
        {"heater on the short way",
         "|SHHHHHHHHHHHHHHHHHHHE\n|.                   .\n|.....................\n", 10.0f, 3},
        {"no heater", "|S...................E\n|.                   .\n|.....................\n", 10.0f, 1},
        // A checkpoint halfway refills the zero.
        {"checkpoint halfway", "|S...................C...................E\n", 16.0f, 1},
        // A hazard breaks a zero that slides over it; an arrow takes it round.
        {"hazard in the way", "|S.X.E\n", 0.0f, -1},
        {"arrow round the hazard", "|S.v\n|X .\n|E<<\n", 0.0f, 1},
    };
    for (const auto& c : cases) {
        const SolveResult result = SolveWith(Stage(c.stage), c.levelHeat);
        EXPECT_EQ(Moves(result), c.moves) << c.name;
    }
}

TEST(SolverTest, AZeroNeverSwipedWaitsOnItsSpawnPointUnharmed) {
    // The first zero's long slide would melt a second zero that had already moved; one that waits
    // unswiped on its spawn point loses nothing, so both make it home.
    const StageDefinition stage = Stage("|S.........................E\n|\n|SE\n");
    const SolveResult result = SolveWith(stage, 20.0f);
    ASSERT_TRUE(result.solution);
    EXPECT_EQ(result.solution->moves[0].zero, ZeroID::Zero01);
    EXPECT_LT(result.solution->leastHealthLeft, 0.5f);
}

TEST(SolverTest, TheLeastHealthLeftIsTheLowestOfThePlay) {
    // 10 cells at 0.16 s each and 5 health a second, easing out: the zero is nearest the checkpoint from
    // 80 % of the slide on (1.28 s, 6.4 health), which refills it before home.
    const SolveResult result = SolveWith(Stage("|S.........C\n|          E\n"), 5.0f);
    ASSERT_TRUE(result.solution);
    EXPECT_NEAR(result.solution->leastHealthLeft, 0.936f, 0.001f);
    EXPECT_NEAR(result.solution->slideSeconds, 1.76f, 0.01f);
}

TEST(SolverTest, TheZeroMeltsWhereItStoppedUntilThePlayersNextStroke) {
    // Two strokes of four and two cells on floor at 10 a second: 0.96 s of sliding and the moment between
    // the strokes (kMoveGapSeconds), during which the zero melts where it stopped.
    const SolveResult result = SolveWith(Stage("|S....\n|    .\n|    E\n"), 10.0f);
    ASSERT_TRUE(result.solution);
    EXPECT_NEAR(result.solution->leastHealthLeft, 1.0f - 0.1f * (0.96f + kMoveGapSeconds), 0.001f);
}

// A delayed hazard comes on a second after the zero stepped on it, for a second: each case a board, the
// strokes of the best play (-1: none wins) and the least the play waits.
TEST(SolverTest, DelayedHazardsLetAZeroPassOrPauseButNotStay) {
    const std::string legend = "legend d Regular hazard=delayed\n";
    const struct {
        const char* name;
        std::string stage;
        int strokes;
        float leastWait;
    } cases[] = {
        {"slides over it", legend + "|S.d.E\n", 1, 0.0f},
        {"rests on it a moment and goes on", legend + "|S.d\n|  .\n|  E\n", 2, 0.0f},
        // The blinking tile below is a hazard for the first 3 s: the zero waits on its spawn point, where
        // waiting is free, not on the delayed hazard.
        {"waits for the way on before it steps on",
         legend +
             "legend b Regular behaviour=Blinking blinksTo=Hazard delay=0 interval=3\n|S.d\n|  b\n|  E\n",
         2, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = SolveWith(Stage(c.stage), 0.0f);
        EXPECT_EQ(Strokes(result), c.strokes);
        if (result.solution) {
            EXPECT_GE(result.solution->waitSeconds, c.leastWait);
            if (c.leastWait == 0.0f) {
                EXPECT_EQ(result.solution->waitSeconds, 0.0f);
            }
        }
    }
}

TEST(SolverTest, AllTheCherriesTakeTheirDetour) {
    const StageDefinition stage = Stage(
        "|S.+...\n|  .\n|  E\ncollectable Cherry Collectable001 0,1\n"
        "collectable Cherry Collectable002 1,2\ncollectable Cherry Collectable003 0,5\n");
    const SolveResult best = SolveWith(stage, 0.0f);
    const SolveResult allCherries = SolveWith(stage, 0.0f, true);
    ASSERT_TRUE(best.solution && allCherries.solution);
    EXPECT_EQ(best.solution->MoveCount(), 2);
    EXPECT_EQ(best.solution->cherries, 2);
    EXPECT_EQ(allCherries.solution->MoveCount(), 4);
    EXPECT_EQ(allCherries.solution->cherries, 3);
}

TEST(SolverTest, RidesShuttlesAndCountsTheirTime) {
    const std::string shuttle = "legend r Regular behaviour=Translating move=0,2\n";
    struct ShuttleCase {
        const char* name;
        std::string board;
        int strokes;
        // The slides and rides of the best play: 0.16 s a cell sliding, 0.32 s a cell riding.
        float seconds;
    };
    const ShuttleCase cases[] = {
        {"the shuttle carries the zero over the gap", "|S.r  E\n", 2, 0.32f + 0.64f + 0.16f},
        {"a Constant shuttle on its way is a gap",
         "legend r Regular behaviour=Translating move=0,2 mode=Constant\n|S.r  E\n", -1, 0.0f},
        {"a zero on the far side cannot call the shuttle", "|E.r  .S\n", -1, 0.0f},
    };
    for (const ShuttleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.board.rfind("legend", 0) == 0 ? c.board : shuttle + c.board;
        const SolveResult result = SolveWith(Stage(text), 0.0f);
        EXPECT_EQ(Strokes(result), c.strokes);
        if (result.solution) {
            EXPECT_NEAR(result.solution->slideSeconds, c.seconds, 0.01f);
        }
    }
}

TEST(SolverTest, FollowsPlatformsAndWaitsForThem) {
    // The platform, laid out alone at 2,3, moves to the gap at 0,3 when called through the tile at 0,2.
    const std::string platform = "legend p Portable behaviour=Portable move=-2,0\n";
    struct PlatformCase {
        const char* name;
        std::string board;
        int strokes;
        // Sliding at 0.16 s a cell, the 0.7 s a platform takes, and the wait for it before the next stroke.
        float seconds;
        int cherries = 0;
    };
    const PlatformCase cases[] = {
        {"without a link the gap stays", "|S.. E\n|\n|   p\n", -1, 0.0f},
        {"the first slide calls the platform, the second crosses it",
         "legend g Regular child=2,3\n|S.g E\n|\n|   p\n", 2, 0.32f + 0.7f + 0.32f},
        {"an arrow waits for its platform, then pushes over it",
         "legend a Auto child=2,3\n|S.a E\n|\n|   p\n", 1, 0.32f + 0.7f + 0.32f},
        {"an arrow right after the call would push before the platform is there",
         "legend g Regular child=2,3\n|Sg> E\n|\n|   p\n", -1, 0.0f},
        {"a cherry over the platform's place is met on it",
         "legend g Regular child=2,3\n|S.g E\n|\n|   p\ncollectable Cherry Collectable001 0,3\n", 2,
         0.32f + 0.7f + 0.32f, 1},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SolveResult result = SolveWith(Stage(platform + c.board), 0.0f, c.cherries > 0);
        EXPECT_EQ(Strokes(result), c.strokes);
        if (result.solution) {
            EXPECT_NEAR(result.solution->slideSeconds, c.seconds, 0.01f);
            EXPECT_EQ(result.solution->cherries, c.cherries);
        }
    }
}

TEST(SolverTest, ALoneZeroCallsItsSpawnPointsPlatformAsPlayBegins) {
    const SolveResult result =
        SolveWith(Stage("legend p Portable behaviour=Portable move=-2,0\nlegend s SpawnPoint child=2,3\n"
                        "|s.. E\n|\n|   p\n"),
                  0.0f);
    EXPECT_EQ(Strokes(result), 1);
    ASSERT_TRUE(result.solution);
    EXPECT_NEAR(result.solution->startSeconds, 0.7f, 0.001f);
    EXPECT_EQ(SolveWith(Stage("|S..E\n"), 0.0f).solution->startSeconds, 0.0f);
}

TEST(SolverTest, AZeroMeltsOnTheArrowWhileItsPlatformMoves) {
    const std::string arrow =
        "legend p Portable behaviour=Portable move=-2,0\nlegend a Auto child=2,3\n|S.a E\n|\n|   p\n";
    const std::string plain = "|S.>.E\n";
    const SolveResult waits = SolveWith(Stage(arrow), 10.0f);
    const SolveResult pushed = SolveWith(Stage(plain), 10.0f);
    ASSERT_TRUE(waits.solution && pushed.solution);
    // The same four cells of sliding; the wait costs 0.7 s of melting at 10 a second.
    EXPECT_NEAR((pushed.solution->leastHealthLeft - waits.solution->leastHealthLeft) * 100.0f, 7.0f, 0.01f);
}

TEST(SolverTest, GivesUpAtItsStateLimit) {
    SolveOptions options;
    options.stateLimit = 2;
    const SolveResult result = Solve(Stage("|S....\n|.....\n|.....\n|....E\n"), options);
    EXPECT_FALSE(result.solution);
    EXPECT_TRUE(result.hitStateLimit);
}

}  // namespace
