// The board proposer: what it proposes must be what it was asked for, proven by the solver.
#include "solver/level_designer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <variant>

#include "board/stage_file.h"
#include "solver/level_checks.h"
#include "solver/level_design_checks.h"
#include "solver/solver.h"

namespace {

TEST(LevelDesignerTest, ProposesABoardThatNeedsItsTilesWithThreeCherriesInOneWinningPlay) {
    DesignRecipe recipe;
    recipe.rows = 5;
    recipe.columns = 5;
    recipe.tiles = "AA";
    recipe.needs = "A";
    recipe.minMoves = 4;
    recipe.maxMoves = 6;
    recipe.cherryDetour = 1;
    recipe.maxCherryDetour = 4;
    recipe.levelHeat = 2.0f;
    recipe.attempts = 150;
    const auto text = DesignStage(recipe);
    ASSERT_TRUE(text);
    const StageParse parse = ParseStage(*text, "Stages/Proposed.stage");
    ASSERT_TRUE(parse.stage) << *text;

    SolveOptions options;
    options.levelHeat = recipe.levelHeat;
    const auto best = Solve(*parse.stage, options).solution;
    options.allCherries = true;
    const auto allCherries = Solve(*parse.stage, options).solution;
    ASSERT_TRUE(best && allCherries) << *text;
    EXPECT_GE(best->MoveCount(), recipe.minMoves) << *text;
    EXPECT_LE(best->MoveCount(), recipe.maxMoves) << *text;
    EXPECT_EQ(allCherries->cherries, 3) << *text;
    EXPECT_GE(allCherries->MoveCount() - best->MoveCount(), recipe.cherryDetour) << *text;
    EXPECT_LE(allCherries->MoveCount() - best->MoveCount(), recipe.maxCherryDetour) << *text;

    // Without its arrows the board plays differently.
    std::string plain = *text;
    for (char& cell : plain)
        if (cell == '^' || cell == 'v' || cell == '<' || cell == '>') cell = '.';
    const StageParse plainParse = ParseStage(plain, "Stages/Plain.stage");
    ASSERT_TRUE(plainParse.stage);
    options.allCherries = false;
    const auto withoutArrows = Solve(*plainParse.stage, options).solution;
    EXPECT_TRUE(!withoutArrows || withoutArrows->MoveCount() != best->MoveCount()) << *text;
}

TEST(LevelDesignerTest, LaysEachConstantShuttleOverTheGapItTravelsTo) {
    DesignRecipe recipe;
    recipe.rows = 5;
    recipe.columns = 5;
    recipe.tiles = "KK";
    recipe.needs = "K";
    recipe.minMoves = 3;
    recipe.maxMoves = 6;
    recipe.attempts = 150;
    const auto text = DesignStage(recipe);
    ASSERT_TRUE(text);
    const StageParse parse = ParseStage(*text, "Stages/Proposed.stage");
    ASSERT_TRUE(parse.stage) << *text;
    int shuttles = 0;
    for (const TileDefinition& tile : parse.stage->tiles) {
        const auto* shuttle = std::get_if<TranslatingTileDefinition>(&tile.behaviour);
        if (shuttle == nullptr) continue;
        ++shuttles;
        EXPECT_EQ(shuttle->mode, TranslationMode::Constant) << *text;
        const int farRow = tile.row + static_cast<int>(shuttle->move.x);
        EXPECT_LT(farRow, recipe.rows) << *text;
        for (const TileDefinition& other : parse.stage->tiles)
            EXPECT_FALSE(other.row == farRow && other.column == tile.column) << "its far end is a gap\n"
                                                                             << *text;
    }
    EXPECT_GT(shuttles, 0) << *text;
}

TEST(LevelDesignerTest, LaysAPlatformWhereTheLevelToolAcceptsIt) {
    DesignRecipe recipe;
    recipe.tiles = "Q";
    recipe.needs = "Q";
    recipe.minMoves = 3;
    recipe.maxMoves = 8;
    recipe.attempts = 150;
    const auto text = DesignStage(recipe);
    ASSERT_TRUE(text);
    const StageParse parse = ParseStage(*text, "Stages/Proposed.stage");
    ASSERT_TRUE(parse.stage) << *text;
    EXPECT_TRUE(CheckLevel(*parse.stage, LevelData{}, "LevelData/Proposed.json").empty()) << *text;
    EXPECT_NE(text->find("behaviour=Portable"), std::string::npos) << *text;
}

// A search of the board made plain that gives up at its state limit proves nothing: every board proposed
// under a tight limit still plays differently, searched to the end, without the tiles it was built for.
TEST(LevelDesignerTest, KeepsOnlyTilesProvenNeededWhenTheSearchesAreCutShort) {
    DesignRecipe recipe;
    recipe.zeros = 2;
    recipe.tiles = "XX";
    recipe.needs = "X";
    recipe.minMoves = 2;
    recipe.maxMoves = 12;
    recipe.cherryDetour = 0;
    recipe.attempts = 40;
    recipe.stateLimit = 100;
    int proposed = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        recipe.seed = seed;
        const auto text = DesignStage(recipe);
        if (!text) continue;
        ++proposed;
        const StageParse parse = ParseStage(*text, "Stages/Proposed.stage");
        ASSERT_TRUE(parse.stage) << *text;
        SolveOptions options;
        const auto best = Solve(*parse.stage, options).solution;
        const auto plain = Solve(WithKindAsFloor(*parse.stage, "hazard"), options).solution;
        ASSERT_TRUE(best) << *text;
        EXPECT_TRUE(!plain || plain->MoveCount() != best->MoveCount() ||
                    std::abs(plain->leastHealthLeft - best->leastHealthLeft) >= 0.01f)
            << "seed " << seed << ": its hazards change nothing\n"
            << *text;
    }
    EXPECT_GT(proposed, 0);
}

TEST(LevelDesignerTest, SaysSoWhenNoBoardOfTheRecipePasses) {
    DesignRecipe recipe;
    recipe.rows = 2;
    recipe.columns = 2;
    recipe.minMoves = 20;
    recipe.maxMoves = 30;
    recipe.attempts = 20;
    EXPECT_FALSE(DesignStage(recipe));
}

}  // namespace
