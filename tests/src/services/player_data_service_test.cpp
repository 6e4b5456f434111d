#include "services/player_data_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_service_test.h"

namespace {

const std::string kNewUserData =
    R"({"hasAcceptedPrivacy":false,"hasRatedUs":false,"sessionCount":0,"playCount":0,"googleGamesServicesOptOut":false,"hasSeenEndOfGamePanel":false})";
const std::string kNewProgressionData = R"({"currentLevelID":0,"levelsData":[]})";
const std::string kNewSettingsData =
    R"({"language":"","musicIsActive":true,"sfxAreActive":true,"hasSeenStrokeGuide":false})";

// A player some way into the game: every record differs from a new player's.
PlayerData PlayedData() {
    PlayerData data;
    data.userData.sessionCount = 4;
    data.userData.playCount = 9;
    data.progressionData.currentLevelID = static_cast<LevelID>(1);
    data.progressionData.SetLevelData(PlayerLevelData(static_cast<LevelID>(0), LevelState::Passed));
    data.settingsData.language = "Spanish";
    data.settingsData.musicIsActive = false;
    return data;
}

class PlayerDataServiceTest : public BackendServiceTest {};

TEST_F(PlayerDataServiceTest, AFullSaveWritesAllThreeKeysInOrderAsTheirStoredTexts) {
    const engine::OrderedMap<std::string> texts =
        PlayerDataService::PlayerDataToBackendPlayerData(PlayerData{});
    EXPECT_EQ(texts, (engine::OrderedMap<std::string>{{"UserData", kNewUserData},
                                                      {"ProgressionData", kNewProgressionData},
                                                      {"SettingsData", kNewSettingsData}}));
    LogIn();
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(PlayerData{})).Resolved());
    EXPECT_EQ(StoredTexts(),
              (std::vector<std::string>{"ProgressionData=" + kNewProgressionData,
                                        "SettingsData=" + kNewSettingsData, "UserData=" + kNewUserData}));
}

TEST_F(PlayerDataServiceTest, ASaveByKeyLeavesTheOtherKeysAsTheyWereOnTheBackend) {
    LogIn();
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(PlayerData{})).Resolved());
    const PlayerData played = PlayedData();
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(played, {PlayerDataKey::SettingsData})).Resolved());

    const auto read = Wait(PlayerDataService::GetPlayerData());
    ASSERT_TRUE(read.Resolved()) << read.Error().value_or("");
    EXPECT_EQ(read.Value()->settingsData, played.settingsData);
    EXPECT_EQ(read.Value()->userData, PlayerUserData{});
    EXPECT_EQ(read.Value()->progressionData, PlayerProgressionData{});
}

TEST_F(PlayerDataServiceTest, ReadingSomeKeysGivesANewPlayersRecordsForTheOthers) {
    LogIn();
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(PlayedData())).Resolved());
    const auto read = Wait(PlayerDataService::GetPlayerData({PlayerDataKey::ProgressionData}));
    ASSERT_TRUE(read.Resolved()) << read.Error().value_or("");
    EXPECT_EQ(read.Value()->progressionData, PlayedData().progressionData);
    EXPECT_EQ(read.Value()->userData, PlayerUserData{});
    EXPECT_EQ(read.Value()->settingsData, PlayerSettingsData{});
}

TEST_F(PlayerDataServiceTest, APlayerWhoNeverWroteAnythingCannotBeRead) {
    LogIn();
    EXPECT_EQ(Wait(PlayerDataService::GetPlayerData()).Error(), PlayerDataService::GetPlayerDataErrorMessage);
}

TEST_F(PlayerDataServiceTest, AFailedWriteRejectsWithTheBackendsMessageAndChangesNothing) {
    EXPECT_EQ(Wait(PlayerDataService::SetPlayerData(PlayedData())).Error(),
              EmbeddedGameBackend::NotLoggedInMessage);
    LogIn();
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(PlayerData{}, {PlayerDataKey::UserData})).Resolved());
    backend->SetReachable(false);
    EXPECT_EQ(Wait(PlayerDataService::SetPlayerData(PlayedData())).Error(),
              EmbeddedGameBackend::UnreachableMessage);
    EXPECT_EQ(Wait(PlayerDataService::GetPlayerData()).Error(), EmbeddedGameBackend::UnreachableMessage);
    backend->SetReachable(true);
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"UserData=" + kNewUserData}));
}

TEST_F(PlayerDataServiceTest, KeyListsThatNameNoRecordOrOneTwiceAreRefusedBeforeAnythingIsSent) {
    LogIn();
    struct Case {
        std::vector<PlayerDataKey> keys;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{PlayerDataKey::SettingsData, PlayerDataKey::UserData, PlayerDataKey::SettingsData},
         "The player data key SettingsData is listed twice."},
        {{}, PlayerDataService::SetPlayerDataErrorMessage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wait(PlayerDataService::SetPlayerData(PlayedData(), c.keys)).Error(), c.message);
        if (!c.keys.empty()) {
            EXPECT_THROW(PlayerDataService::PlayerDataFromBackendPlayerData({}, c.keys),
                         std::invalid_argument);
        }
    }
    EXPECT_TRUE(StoredTexts().empty());
}

}  // namespace
