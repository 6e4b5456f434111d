#include <gtest/gtest.h>

#include <set>

#include "board/stage_file.h"
#include "data/config.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "src/board/slide_solver.h"
#include "support/test_stage.h"

namespace {

std::string Describe(const std::vector<LoadError>& errors) {
    std::string text;
    for (const auto& error : errors) text += error.ToString() + "\n";
    return text;
}

TEST(ShippedStagesTest, EveryStageAndLevelDataFileLoadsAndTheyMatch) {
    const auto stages = LoadStages();
    EXPECT_TRUE(stages.errors.empty()) << Describe(stages.errors);
    EXPECT_GE(stages.stages.size(), 3u);

    DataSystem::Delete();
    DataSystem* data = DataSystem::Instance();
    ASSERT_NE(data, nullptr);
    const auto errors = data->Init();
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    EXPECT_FALSE(CheckStageCount(stages.fileCount, data->levelCount).has_value());
    for (const StageDefinition& stage : stages.stages)
        EXPECT_NE(data->GetLevelDataByID(stage.levelID), nullptr) << stage.file;
    DataSystem::Delete();
}

TEST(ShippedStagesTest, EveryStageHoldsTheCherriesOfALevel) {
    for (const StageDefinition& stage : LoadStages().stages) {
        std::set<CollectableID> cherries;
        for (const CollectableDefinition& collectable : stage.collectables)
            if (collectable.type == CollectableType::Cherry) cherries.insert(collectable.id);
        EXPECT_EQ(static_cast<int>(cherries.size()), Config::cherriesPerStage) << stage.file;
    }
}

// The fewest swipes each hand-drawn level takes, to win and to win with every cherry. A change to a stage
// that opens a shortcut (or closes the way) shows here.
TEST(ShippedStagesTest, TheHandDrawnLevelsAreSolvedInTheirIntendedMoves) {
    const struct {
        LevelID level;
        int moves;
        int movesWithAllCherries;
    } cases[] = {
        {LevelID::Level001, 2, 2},
        {LevelID::Level011, 2, 4},
        {LevelID::Level048, 4, 6},
    };
    const auto load = LoadStages();
    for (const auto& c : cases) {
        const auto stage = std::find_if(load.stages.begin(), load.stages.end(),
                                        [&](const StageDefinition& s) { return s.levelID == c.level; });
        ASSERT_NE(stage, load.stages.end()) << ToString(c.level);
        const auto solve = SolveStage(*stage);
        ASSERT_TRUE(solve.solution) << stage->file << ": " << solve.unsupported;
        EXPECT_EQ(solve.solution->moves, c.moves) << stage->file;
        EXPECT_EQ(solve.solution->movesWithAllCherries, c.movesWithAllCherries) << stage->file;
    }
}

TEST(SlideSolverTest, KnowsWhenAStageCannotBeWon) {
    // The zero slides past the column of the end point and can never stop above it.
    const auto solve = SolveStage(Stage("|S...\n|  .\n|  E\n"));
    ASSERT_TRUE(solve.solution);
    EXPECT_EQ(solve.solution->moves, -1);
}

TEST(SlideSolverTest, ArrowsPushAndHazardsBreak) {
    // Straight down from the spawn point crosses a hazard. The arrows take the zero round in one swipe;
    // without them it takes three.
    const auto solve = SolveStage(Stage("|S.v\n|X .\n|E<<\n"));
    ASSERT_TRUE(solve.solution);
    EXPECT_EQ(solve.solution->moves, 1);
    EXPECT_EQ(SolveStage(Stage("|S..\n|X .\n|E..\n")).solution->moves, 3);
}

TEST(SlideSolverTest, RefusesWhatItDoesNotModel) {
    EXPECT_EQ(SolveStage(Stage("|S.T.E\n")).unsupported, "trapdoor at 0,2");
}

}  // namespace
