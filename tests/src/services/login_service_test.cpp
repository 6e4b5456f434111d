#include "services/login_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend_service_test.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "services/currency_service.h"
#include "services/player_data_service.h"
#include "support/scoped_assets.h"

namespace {

const std::string kPublisherData =
    R"({"storeURL":"https://store.example/thaw","sessionCountForRateUs":3,"playCountForLevelCompleteRateUs":5,)"
    R"("livesCountForGameOverRateUs":5,"playCountForNextLevelPanel":3,"heatRange":[2,6],"livesPerRewardedVideo":3,)"
    R"("levelCompleteEventIDs":[9,19]})";

class LoginServiceTest : public BackendServiceTest {
protected:
    ~LoginServiceTest() override { GamesService::Configure({}); }

    Awaited<void> Login() { return Wait(LoginService::BackendCustomIDLogin(player, publisherData)); }

    // A backend whose title is the given seed folder instead of the game's own.
    void UseTitle(const std::string& currencies, const std::string& publisherDataText) {
        assets.Write("Title/currencies.json", currencies);
        if (!publisherDataText.empty())
            assets.Write("Title/TitleData/PublisherDataV2.json", publisherDataText);
        EmbeddedGameBackendSettings settings;
        settings.seedFolder = engine::Assets::Root() / "Title";
        StartBackend(settings);
    }

    ScopedAssets assets;
    Player player;
    PublisherData publisherData;
};

TEST_F(LoginServiceTest, AFreshDeviceStartsWithANewPlayersRecordsAndTheTitlesStartingBalances) {
    const auto login = Login();
    ASSERT_TRUE(login.Resolved()) << login.Error().value_or("");
    EXPECT_FALSE(player.id.empty());
    EXPECT_EQ(player.data, PlayerData{});
    EXPECT_EQ(player.lives.code, CurrencyCode::LV);
    EXPECT_EQ(player.lives.value, 5);
    EXPECT_EQ(player.lives.maxValue, 5);
    EXPECT_EQ(player.coins.code, CurrencyCode::CO);
    EXPECT_EQ(player.coins.value, 0);
    EXPECT_EQ(publisherData.heatRange.size(), 2u);
    EXPECT_FALSE(publisherData.storeURL.empty());

    // The account is this device's: logging in with its identifier again finds it.
    const auto again = Wait(backend->LoginWithCustomId(
        {.customId = engine::Application::DeviceUniqueIdentifier(), .createAccount = false}));
    ASSERT_TRUE(again.Resolved()) << again.Error().value_or("");
    EXPECT_EQ(again.Value()->playerId, player.id);
}

TEST_F(LoginServiceTest, AReturningPlayerGetsTheStoredRecordsAndDefaultsForAKeyNeverWritten) {
    ASSERT_TRUE(Login().Resolved());
    PlayerData played;
    played.userData.sessionCount = 6;
    played.progressionData.SetLevelData(PlayerLevelData(static_cast<LevelID>(0), LevelState::Complete));
    played.settingsData.language = "German";
    ASSERT_TRUE(Wait(PlayerDataService::SetPlayerData(
                         played, {PlayerDataKey::UserData, PlayerDataKey::ProgressionData}))
                    .Resolved());
    ASSERT_TRUE(Wait(CurrencyService::IncreaseCurrency(CurrencyCode::CO, 40)).Resolved());

    Player restarted;
    ASSERT_TRUE(Wait(LoginService::BackendCustomIDLogin(restarted, publisherData)).Resolved());
    EXPECT_EQ(restarted.id, player.id);
    EXPECT_EQ(restarted.data.userData, played.userData);
    EXPECT_EQ(restarted.data.progressionData, played.progressionData);
    EXPECT_EQ(restarted.data.settingsData, PlayerSettingsData{}) << "SettingsData was never written";
    EXPECT_EQ(restarted.coins.value, 40);
}

TEST_F(LoginServiceTest, AStoredTextThatDoesNotReadAsWrittenIsKeptInTheDataFolderBeforeAnySave) {
    // As deep as the store's largest value allows.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    const struct {
        const char* name;
        std::string text;
        PlayerProgressionData expected;
    } cases[] = {
        {"cut short", R"({"currentLevelID":3,"levelsData":[{"id":0,"sta)", {}},
        {"with NUL bytes", std::string("{\"currentLevelID\":3\0\0}", 22), {}},
        {"null", "null", {}},
        {"an array", R"([{"currentLevelID":3}])", {}},
        {"deeply nested", deep, {}},
        {"out of range",
         R"({"currentLevelID":99,"levelsData":[{"id":0,"state":99,"collectableCount":-1,"playCount":1}]})",
         {LevelID::Level001, {PlayerLevelData(LevelID::Level001)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(directory.Path() / "kept");
        LogIn(engine::Application::DeviceUniqueIdentifier());
        ASSERT_TRUE(
            Wait(backend->UpdatePlayerData(engine::OrderedMap<std::string>{{"ProgressionData", c.text}}))
                .Resolved());
        engine::LogCapture log;
        ASSERT_TRUE(Login().Resolved());
        EXPECT_EQ(player.data.progressionData, c.expected);

        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path() / "kept"))
            kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename().string().rfind("ProgressionData.", 0), 0u) << kept[0];
        std::ifstream in(kept[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The stored ProgressionData as it was is kept in " +
                                                              kept[0].string() + "."));

        // A start before any save keeps it no second time.
        ASSERT_TRUE(Login().Resolved());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path() / "kept"),
                                std::filesystem::directory_iterator()),
                  1);

        // The next save writes the corrected record, and the kept text stays.
        ASSERT_TRUE(
            Wait(PlayerDataService::SetPlayerData(player.data, {PlayerDataKey::ProgressionData})).Resolved());
        EXPECT_TRUE(std::filesystem::exists(kept[0]));
    }
}

TEST_F(LoginServiceTest, ADeviceThatLostItsIdentifierFileFindsItsAccountInItsOwnStore) {
    ASSERT_TRUE(Login().Resolved());
    const std::string playerId = player.id;
    std::filesystem::remove(directory.Path() / "device_id");
    {
        // Another folder's run, so that this one's identifier is read from its folder again.
        const TemporaryDataDirectory elsewhere;
        engine::Application::DeviceUniqueIdentifier();
    }
    engine::SetDataDirectoryOverride(directory.Path());
    engine::LogCapture log;
    Player restarted;
    ASSERT_TRUE(Wait(LoginService::BackendCustomIDLogin(restarted, publisherData)).Resolved());
    EXPECT_EQ(restarted.id, playerId);
    EXPECT_TRUE(std::filesystem::exists(directory.Path() / "device_id"));
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the identifier of the account last played on this device is recovered"),
              std::string::npos)
        << errors[0];
}

TEST_F(LoginServiceTest, ATitleTheGameCannotStartWithFailsTheLoginKeepingWhatEarlierStepsFilled) {
    const std::string livesAndCoins =
        R"({"currencies":[{"code":"LV","initialBalance":5,"recharge":{"intervalSeconds":1800,"max":5}},)"
        R"({"code":"CO","initialBalance":0}]})";
    struct Case {
        std::string name;
        std::string currencies;
        std::string publisherData;
        std::string message;
        bool idFilled;
    };
    const std::vector<Case> cases = {
        {"a third currency",
         R"({"currencies":[{"code":"LV","initialBalance":5},{"code":"CO","initialBalance":0},)"
         R"({"code":"GM","initialBalance":1}]})",
         kPublisherData, "The backend's currency \"GM\" is not one the game knows: only LV and CO are.",
         true},
        {"no publisher data", livesAndCoins, "", "The title data has no PublisherDataV2 entry.", false},
        {"publisher data without a heat range", livesAndCoins,
         R"({"storeURL":"x","sessionCountForRateUs":3,)"
         R"("playCountForLevelCompleteRateUs":5,"livesCountForGameOverRateUs":5,"playCountForNextLevelPanel":3,)"
         R"("livesPerRewardedVideo":3,"levelCompleteEventIDs":[9]})",
         "The title data PublisherDataV2 cannot be used: heatRange is missing.", false},
        {"no lives", R"({"currencies":[{"code":"CO","initialBalance":0}]})", kPublisherData,
         "The backend reported no LV balance: the title must define both LV and CO.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each title, since seeding keeps what a store already has.
        std::filesystem::remove_all(engine::Assets::Root() / "Title");
        engine::SetDataDirectoryOverride(directory.Path() / c.name);
        UseTitle(c.currencies, c.publisherData);
        player = Player{};
        player.lives.SetValue(-1);

        const auto login = Login();
        EXPECT_EQ(login.Error(), c.message);
        EXPECT_EQ(!player.id.empty(), c.idFilled);
        EXPECT_EQ(player.lives.value, -1) << "the balances are the last step";
    }
}

TEST_F(LoginServiceTest, ABackendErrorRejectsWithItsMessageAndLeavesThePlayerAsItWas) {
    backend->SetReachable(false);
    player.lives.SetValue(3);
    EXPECT_EQ(Login().Error(), EmbeddedGameBackend::UnreachableMessage);
    EXPECT_TRUE(player.id.empty());
    EXPECT_EQ(player.lives.value, 3);
}

TEST_F(LoginServiceTest, TheGamesServiceSignInFailsWithTheGamesMessageWhenTheServiceIsOff) {
    GamesService::Configure({.enabled = true});
    EXPECT_TRUE(Wait(LoginService::GamesServicesLogin()).Resolved());
    EXPECT_TRUE(GamesService::IsAuthenticated());
    GamesService::Configure({.enabled = false});
    EXPECT_EQ(Wait(LoginService::GamesServicesLogin()).Error(),
              "There's been and error login to Games Services!");
}

}  // namespace
