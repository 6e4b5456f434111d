// Stored records at the ends of their ranges, as the whole game plays them.
#include <gtest/gtest.h>

#include "support/scenario_run.h"

namespace {

TEST(ExtremeRecordsScenarioTest, CountersAtTheLimitStayThereAndAMissingCurrentLevelIsStoredCorrected) {
    const ScenarioRun run = PlayScenario(R"({"playerData": {
        "UserData": {"sessionCount": 2147483647, "playCount": 2147483647},
        "ProgressionData": {"currentLevelID": 99, "levelsData": []}},
        "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"until": "PlayState", "timeout": 5}]})");
    ASSERT_EQ(run.status, 0) << run.messages;
    const nlohmann::json started = StoredUserData(run.Line(0));
    EXPECT_EQ(started["sessionCount"], 2147483647);
    const nlohmann::json playing = StoredUserData(run.Last());
    EXPECT_EQ(playing["sessionCount"], 2147483647);
    EXPECT_EQ(playing["playCount"], 2147483647);
    EXPECT_EQ(run.Last()["level"], 0) << "the first level in place of one the game does not have";
}

}  // namespace
