/*
 * Plays are recorded through progress::RecordPlay, and the tests then compare what it leaves in
 * three places: the player data in memory, the progression stored on the backend and the
 * achievements file of the games service. The fixture prepares level data, sign-in and login in
 * that order, so each test starts with a player who has no stored progression. Apply waits for the
 * save to settle, which lets a test read the backend straight afterwards.
 */
#include "play/progress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_system.h"
#include "finished_play.h"
#include "platform/games_service.h"
#include "services/player_stored_text.h"
#include "src/services/backend_service_test.h"
#include "support/scoped_assets.h"

namespace {

// Four levels of level data, a signed-in games service and a logged-in player on the embedded backend
// (made, with the game's own title, before the assets folder is swapped for the test's).
class ProgressTest : public BackendServiceTest {
protected:
    // The order matters: the level files must exist before DataSystem::Init reads them, and the
    // games service is configured before it is activated and signed in. Draining the main queue
    // runs what is waiting there before the login starts.
    ProgressTest() {
        for (int id = 0; id < 4; ++id)
            assets.Write("LevelData/level" + std::to_string(id) + ".json",
                         R"({"levelID":)" + std::to_string(id) + "}");
        assets.Write("DataSystem.json", "{}");
        EXPECT_TRUE(DataSystem::Instance()->Init().empty());
        GamesService::Configure({.enabled = true});
        GamesService::Activate();
        GamesService::Authenticate([](bool) {});
        MainThreadQueue::Main().Drain();
        LogIn();
    }
    // The data system and the games service are global and would otherwise carry this test's
    // levels and settings into the next one.
    ~ProgressTest() override {
        DataSystem::Delete();
        GamesService::Configure({});
    }

    Awaited<void> Apply(const FinishedPlay& play) { return Wait(progress::RecordPlay(data, play.level)); }

    // Gives an empty string both when the read fails and when no record is stored, so callers must
    // make sure the backend is reachable before drawing conclusions from it.
    std::string StoredProgression() {
        const auto stored = Wait(backend->GetPlayerData({"ProgressionData"}));
        const BackendDataRecord* record = stored.Value() ? stored.Value()->Find("ProgressionData") : nullptr;
        return record ? record->value : "";
    }

    // A file that does not exist reads as an empty string.
    static std::string Achievements() {
        std::ifstream file(GamesService::AchievementsFile());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Members are destroyed after the destructor's body, so the assets folder is still in place
    // while the data system is deleted.
    ScopedAssets assets;
    PlayerData data;
};

TEST_F(ProgressTest, EachPlayRecordsItsResultOpensTheNextLevelAndSavesTheProgression) {
    struct Step {
        const char* what;
        bool won;
        int cherries;
        std::string levelsData;
    };
    // The steps build on one another in the same player data. A lost play counts as a play but its
    // cherries do not, and a later loss keeps the state and the best count. Level 1 gets its
    // record with the first play, and later plays of level 0 leave it alone.
    const std::vector<Step> steps = {
        {"lost", false, 2,
         R"([{"id":0,"state":2,"collectableCount":0,"playCount":1},)"
         R"({"id":1,"state":1,"collectableCount":0,"playCount":1}])"},
        {"won with 2 cherries", true, 2,
         R"([{"id":0,"state":3,"collectableCount":2,"playCount":2},)"
         R"({"id":1,"state":1,"collectableCount":0,"playCount":1}])"},
        {"lost again: nothing goes down", false, 0,
         R"([{"id":0,"state":3,"collectableCount":2,"playCount":3},)"
         R"({"id":1,"state":1,"collectableCount":0,"playCount":1}])"},
        {"won with every cherry", true, 3,
         R"([{"id":0,"state":4,"collectableCount":3,"playCount":4},)"
         R"({"id":1,"state":1,"collectableCount":0,"playCount":1}])"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const FinishedPlay play(LevelID::Level001, step.won, step.cherries);
        const auto saved = Apply(play);
        EXPECT_TRUE(saved.Resolved()) << saved.Error().value_or("");
        const std::string expected = R"({"currentLevelID":0,"levelsData":)" + step.levelsData + "}";
        EXPECT_EQ(ToStoredText(data, PlayerDataKey::ProgressionData), expected);
        EXPECT_EQ(StoredProgression(), expected);
    }
}

TEST_F(ProgressTest, AfterTheLastLevelTheIdOnePastItIsStoredAsAvailable) {
    const FinishedPlay play(LevelID::Level080, true, 1);
    ASSERT_TRUE(Apply(play).Resolved());
    // The ID has no name in the enum, hence the cast. The fixture has no level file for it either,
    // so the record does not depend on one.
    const auto next = data.progressionData.GetLevelDataByID(static_cast<LevelID>(80));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->state, LevelState::Available);
}

TEST_F(ProgressTest, TheAchievementFollowsTheCompleteLevelsUnlessThePlayerOptedOut) {
    const FinishedPlay complete(LevelID::Level001, true, 3);
    ASSERT_TRUE(Apply(complete).Resolved());
    EXPECT_EQ(Achievements(), "{\"thaw_all_levels\":7.5}\n") << "1 of 4 levels complete, of 30";

    // Without the opt-out the second complete level would raise the value to 2 / 4 of 30, which is
    // 15.
    data.userData.googleGamesServicesOptOut = true;
    const FinishedPlay another(LevelID::Level002, true, 3);
    ASSERT_TRUE(Apply(another).Resolved()) << "the save still happens";
    EXPECT_EQ(data.progressionData.CompleteLevelsCount(), 2);
    EXPECT_EQ(Achievements(), "{\"thaw_all_levels\":7.5}\n");
}

TEST_F(ProgressTest, AFailedSaveRejectsWithTheBackendsMessageAndTheMergeStaysInMemory) {
    backend->SetReachable(false);
    const FinishedPlay play(LevelID::Level002, true, 1);
    EXPECT_EQ(Apply(play).Error(), EmbeddedGameBackend::UnreachableMessage);
    ASSERT_TRUE(data.progressionData.GetLevelDataByID(LevelID::Level002));
    EXPECT_EQ(data.progressionData.GetLevelDataByID(LevelID::Level002)->state, LevelState::Passed);
    // The backend must answer again before the check, since StoredProgression gives the same empty
    // string when it cannot be reached.
    backend->SetReachable(true);
    EXPECT_EQ(StoredProgression(), "");
}

}  // namespace
