// What makes a level worth playing: each kind of special tile changes its best plays, and no two levels
// share a board.
#include "solver/level_design_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "board/stage_file.h"
#include "support/test_stage.h"

namespace {

// Solves small boards twice, for the best play and for the best play with all the cherries, and
// turns both results into figures that can be compared. The first test sets a board's figures
// against those of the same board with one kind of tile laid as floor; the second compares board
// keys and solves nothing. An unwinnable board goes through as well, because FiguresOf is handed
// the solutions while they may still be empty.
BestPlayFigures Figures(const StageDefinition& stage, float levelHeat) {
    SolveOptions options;
    options.levelHeat = levelHeat;
    const SolveResult best = Solve(stage, options);
    options.allCherries = true;
    const SolveResult cherries = Solve(stage, options);
    return FiguresOf(best.solution, cherries.solution);
}

TEST(LevelDesignChecksTest, AKindIsNeededWhenAsPlainFloorItChangesTheBestPlays) {
    const std::string cherries =
        "collectable Cherry Collectable001 0,1\ncollectable Cherry Collectable002 0,2\n"
        "collectable Cherry Collectable003 0,3\n";
    // In the first case the arrow turns the slide down into the end point, one stroke; as floor
    // the zero stops at the edge and needs a second. The hazard that guards a short way costs
    // three strokes round the edge against one straight down.
    const struct {
        const char* name;
        std::string stage;
        const char* kind;
        float levelHeat;
        bool needed;
    } cases[] = {
        {"the arrow sends the zero home", "|S..v\n|   .\n|   E\n" + cherries, "arrow", 0.0f, true},
        {"an arrow off the way changes nothing", "|S...E\n|  v\n" + cherries, "arrow", 0.0f, false},
        {"an intersection that stops the zero above its end point", "|S..+.\n|   E\n" + cherries,
         "intersection", 0.0f, true},
        {"a hazard off the way changes nothing", "|S...E\n|X\n" + cherries, "hazard", 0.0f, false},
        {"a hazard that guards a short way", "|S...\n|X  .\n|E...\n" + cherries, "hazard", 0.0f, true},
        {"a heater on the way melts the zero faster", "|S.HHE\n" + cherries, "heater", 4.0f, true},
        {"a teleport that saves the long way round",
         "legend t Regular child=2,3\n|S..t\n|    \n|  .E\n|...." + std::string("\n") + cherries, "teleport",
         0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StageDefinition stage = Stage(c.stage);
        const bool alike =
            Figures(WithKindAsFloor(stage, c.kind), c.levelHeat).FeelsLike(Figures(stage, c.levelHeat));
        EXPECT_EQ(!alike, c.needed);
    }
    EXPECT_TRUE(KindOnlyShows("spinning"));
    EXPECT_FALSE(KindOnlyShows("arrow"));
}

// The last case keeps the shape and shifts it by one column: the key must still differ, so it
// depends on where the tiles lie.
TEST(LevelDesignChecksTest, BoardsAreOneWhenOnlyTheirHeatTilesOrCherriesDiffer) {
    const std::string board = "|S.O.\n|   E\n";
    const struct {
        const char* name;
        std::string other;
        bool same;
    } cases[] = {
        {"a safe zone turned heater", "|S.H.\n|   E\n", true},
        {"and a cherry more", "|S.C.\n|   E\ncollectable Cherry Collectable001 0,1\n", true},
        {"an intersection is no heat tile", "|S.+.\n|   E\n", false},
        {"moved one cell", "|.S.O.\n|    E\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardKey(Stage(board)) == BoardKey(Stage(c.other)), c.same);
    }
}

}  // namespace
