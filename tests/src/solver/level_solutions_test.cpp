// Every shipped level played by the real game, headless, with real taps and strokes: its best play and
// its best play with all the cherries must both reach the level-complete screen and store the result.
// Where the solver and the game disagree, the game is right and the level (or the solver) is fixed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/enum_names.h"
#include "solver/level_catalogue.h"
#include "solver/level_report.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

const LevelCatalogue& Catalogue() {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    return catalogue;
}

// The stored record of one level, or null.
json StoredLevel(const json& line, int id) {
    const json progression = StoredProgression(line);
    for (const json& level : progression["levelsData"])
        if (level["id"] == id) return level;
    return json();
}

class LevelSolutionsTest : public testing::TestWithParam<int> {
protected:
    void PlayAndCheck(bool allCherries) {
        const int index = GetParam();
        const LevelCatalogue& catalogue = Catalogue();
        ASSERT_TRUE(catalogue.errors.empty()) << catalogue.errors.front().ToString();
        ASSERT_LT(index, static_cast<int>(catalogue.levels.size()));
        const StageDefinition& stage = catalogue.levels[static_cast<std::size_t>(index)].stage;
        const int id = static_cast<int>(stage.levelID);

        SolveOptions options;
        options.levelHeat = catalogue.LevelHeat(id);
        options.allCherries = allCherries;
        const SolveResult result = Solve(stage, options);
        ASSERT_TRUE(result.solution) << stage.file;
        const Solution& solution = *result.solution;

        const ScenarioRun run = PlayScenario(SolutionScenario(catalogue, index, solution));
        ASSERT_EQ(run.status, 0) << stage.file << ": " << run.messages << DescribeMoves(solution);
        const json& last = run.Last();
        EXPECT_EQ(last["gameState"], "LevelCompleteState") << stage.file;
        EXPECT_EQ(last["level"], id) << stage.file;
        EXPECT_EQ(static_cast<int>(last["collected"].size()), solution.cherries) << stage.file;
        if (allCherries) {
            EXPECT_EQ(solution.cherries, 3) << stage.file;
        }
        const json stored = StoredLevel(last, id);
        ASSERT_FALSE(stored.is_null()) << stage.file;
        EXPECT_EQ(stored["state"], solution.cherries == 3 ? 4 : 3) << stage.file << " complete or passed";
        EXPECT_EQ(stored["collectableCount"], solution.cherries) << stage.file;
        EXPECT_FALSE(StoredLevel(last, id + 1).is_null()) << stage.file << ": the next level opens";
    }
};

TEST_P(LevelSolutionsTest, TheBestPlayWins) { PlayAndCheck(false); }

TEST_P(LevelSolutionsTest, TheBestPlayWithAllTheCherriesCompletesTheLevel) { PlayAndCheck(true); }

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelSolutionsTest, testing::Range(0, kLevelIDCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return ToString(static_cast<LevelID>(info.param));
                         });

}  // namespace
