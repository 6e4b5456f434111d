#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "services/currency.h"
#include "services/player.h"
#include "services/player_data_key.h"
#include "services/player_progression_data.h"

namespace {

LevelID Level(int value) { return static_cast<LevelID>(value); }

PlayerLevelData Result(int level, LevelState state, int cherries) {
    PlayerLevelData result(Level(level), state);
    result.collectableCount = cherries;
    return result;
}

TEST(PlayerProgressionDataTest, AMergedResultNeverLowersAStateOrCherryCountAndCountsEveryPlay) {
    PlayerProgressionData progression;
    EXPECT_EQ(progression.TotalCherriesCount(), 0);
    EXPECT_EQ(progression.PassedLevelsCount(), 0);
    EXPECT_EQ(progression.CompleteLevelsCount(), 0);

    EXPECT_TRUE(progression.SetLevelData(Result(0, LevelState::Passed, 2)));
    EXPECT_EQ(progression.GetLevelDataByID(Level(0)), Result(0, LevelState::Passed, 2))
        << "appended as given";

    EXPECT_TRUE(progression.SetLevelData(Result(0, LevelState::Played, 0)));
    PlayerLevelData kept = Result(0, LevelState::Passed, 2);
    kept.playCount = 2;
    EXPECT_EQ(progression.GetLevelDataByID(Level(0)), kept);

    progression.SetLevelData(Result(0, LevelState::Played, 3));
    kept.collectableCount = 3;
    kept.playCount = 3;
    EXPECT_EQ(progression.GetLevelDataByID(Level(0)), kept)
        << "a higher count is taken even from a lost play";

    progression.SetLevelData(Result(1, LevelState::Complete, 3));
    progression.SetLevelData(Result(2, LevelState::Available, 0));
    EXPECT_EQ(progression.levelsData.size(), 3u);
    EXPECT_EQ(progression.TotalCherriesCount(), 6);
    EXPECT_EQ(progression.PassedLevelsCount(), 2);
    EXPECT_EQ(progression.CompleteLevelsCount(), 1);
    EXPECT_EQ(progression.GetLevelDataByID(Level(7)), std::nullopt);
}

TEST(PlayerProgressionDataTest, ALevelIsCompleteWithExactlyThreeCherries) {
    for (int cherries : {0, 2, 3, 4})
        EXPECT_EQ(Result(0, LevelState::Complete, cherries).IsComplete(), cherries == 3);
    const PlayerLevelData fromIdAlone(Level(3));
    EXPECT_EQ(fromIdAlone.state, LevelState::Locked);
    EXPECT_EQ(fromIdAlone.collectableCount, 0);
    EXPECT_EQ(fromIdAlone.playCount, 1);
}

TEST(CurrencyTest, SubtractingStopsAtZeroOnlyForAnEmptyBalance) {
    struct Case {
        int balance;
        int amount;
        int expected;
    };
    for (const Case& c :
         {Case{0, 1, 0}, Case{-2, 1, 0}, Case{3, 5, -2}, Case{8, 3, 5}, Case{1, INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
        Currency lives(CurrencyCode::LV, c.balance);
        lives.SubstractValue(c.amount);
        EXPECT_EQ(lives.value, c.expected);
    }
}

TEST(CurrencyTest, ShowsItsBalanceAndCodeAndNeverWrapsAround) {
    Currency coins(CurrencyCode::CO, 120);
    EXPECT_EQ(coins.DisplayName(), "120 CO");
    EXPECT_TRUE(coins.Any());
    coins.IncreaseValue(INT_MAX);
    EXPECT_EQ(coins.value, INT_MAX);
    EXPECT_FALSE(Currency(CurrencyCode::LV, 0).Any());
    const Player player;
    EXPECT_EQ(player.lives.DisplayName(), "0 LV");
    EXPECT_EQ(player.coins.DisplayName(), "0 CO");
    EXPECT_FALSE(player.coins.rechargeTime);
}

TEST(PlayerKeysTest, NamesAreTheBackendKeysAndCodesAndAreReadCaseSensitively) {
    for (PlayerDataKey key :
         {PlayerDataKey::UserData, PlayerDataKey::ProgressionData, PlayerDataKey::SettingsData})
        EXPECT_EQ(PlayerDataKeyFromName(PlayerDataKeyName(key)), key);
    EXPECT_EQ(PlayerDataKeyName(PlayerDataKey::ProgressionData), "ProgressionData");
    EXPECT_EQ(PlayerDataKeyFromName("userData"), std::nullopt);
    EXPECT_EQ(CurrencyCodeFromName("LV"), CurrencyCode::LV);
    EXPECT_EQ(CurrencyCodeFromName("CO"), CurrencyCode::CO);
    EXPECT_EQ(CurrencyCodeFromName("co"), std::nullopt);
    EXPECT_EQ(CurrencyCodeFromName("GE"), std::nullopt);
}

}  // namespace
