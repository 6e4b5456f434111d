#include "services/player_stored_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "services/player_data.h"

namespace {

constexpr PlayerDataKey kAllKeys[] = {PlayerDataKey::UserData, PlayerDataKey::ProgressionData,
                                      PlayerDataKey::SettingsData};

LevelID Level(int value) { return static_cast<LevelID>(value); }

// The first level lost twice and then won with two of its three cherries; the second level became
// available after the first loss.
PlayerData LostTwiceThenWon() {
    PlayerData data;
    PlayerProgressionData& progression = data.progressionData;
    progression.SetLevelData(PlayerLevelData(Level(0), LevelState::Played));
    progression.SetLevelData(PlayerLevelData(Level(1), LevelState::Available));
    progression.SetLevelData(PlayerLevelData(Level(0), LevelState::Played));
    PlayerLevelData won(Level(0), LevelState::Passed);
    won.collectableCount = 2;
    progression.SetLevelData(won);
    return data;
}

TEST(PlayerStoredTextTest, ANewPlayerIsStoredAsTheseTextsAndReadsBack) {
    const PlayerData newPlayer;
    const std::string texts[] = {
        R"({"hasAcceptedPrivacy":false,"hasRatedUs":false,"sessionCount":0,"playCount":0,)"
        R"("googleGamesServicesOptOut":false,"hasSeenEndOfGamePanel":false})",
        R"({"currentLevelID":0,"levelsData":[]})",
        R"({"language":"","musicIsActive":true,"sfxAreActive":true,"hasSeenStrokeGuide":false})",
    };
    for (std::size_t i = 0; i < std::size(kAllKeys); ++i) {
        SCOPED_TRACE(PlayerDataKeyName(kAllKeys[i]));
        EXPECT_EQ(ToStoredText(newPlayer, kAllKeys[i]), texts[i]);
        PlayerData read;
        read.userData.sessionCount = 9;
        read.progressionData.currentLevelID = Level(5);
        read.settingsData.language = "Deutsch";
        ASSERT_TRUE(ReadStoredText(read, kAllKeys[i], texts[i]));
        EXPECT_EQ(ToStoredText(read, kAllKeys[i]), texts[i]);
    }
}

TEST(PlayerStoredTextTest, TheProgressOfAPlayerWhoLostTwiceAndThenWonIsStoredAsThisTextAndReadsBack) {
    const PlayerData data = LostTwiceThenWon();
    const std::string text =
        R"({"currentLevelID":0,"levelsData":[{"id":0,"state":3,"collectableCount":2,"playCount":3},)"
        R"({"id":1,"state":1,"collectableCount":0,"playCount":1}]})";
    EXPECT_EQ(ToStoredText(data, PlayerDataKey::ProgressionData), text);
    PlayerData read;
    ASSERT_TRUE(ReadStoredText(read, PlayerDataKey::ProgressionData, text));
    EXPECT_EQ(read.progressionData, data.progressionData);
}

TEST(PlayerStoredTextTest, MissingFieldsKeepNewPlayerValuesAndUnknownNamesAreIgnored) {
    PlayerData read;
    ASSERT_TRUE(ReadStoredText(
        read, PlayerDataKey::UserData,
        R"({"hasRatedUs":true,"sessionCount":4,"playCount":12,"googleGamesServicesOptOut":true,)"
        R"("favouriteZero":"Zero03"})"));
    EXPECT_EQ(read.userData, (PlayerUserData{.hasAcceptedPrivacy = false,
                                             .hasRatedUs = true,
                                             .sessionCount = 4,
                                             .playCount = 12,
                                             .googleGamesServicesOptOut = true,
                                             .hasSeenEndOfGamePanel = false}));
    ASSERT_TRUE(
        ReadStoredText(read, PlayerDataKey::SettingsData, R"({"language":"Español","sfxAreActive":false})"));
    EXPECT_EQ(read.settingsData,
              (PlayerSettingsData{.language = "Español", .musicIsActive = true, .sfxAreActive = false}));
    ASSERT_TRUE(ReadStoredText(read, PlayerDataKey::ProgressionData,
                               R"({"levelsData":[{"id":4,"state":2},{"id":5,"collectableCount":1}]})"));
    PlayerLevelData played(Level(4), LevelState::Played);
    PlayerLevelData fifth(Level(5));
    fifth.collectableCount = 1;
    EXPECT_EQ(read.progressionData,
              (PlayerProgressionData{.currentLevelID = Level(0), .levelsData = {played, fifth}}));
}

TEST(PlayerStoredTextTest, ATextThatIsNotJsonOrEmptyCountsAsAMissingKeyAndIsLogged) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c : {Case{"", "the text is empty"}, Case{"{\"sessionCount\":", "parse error at line 1"},
                          Case{"[true]", "expected a JSON object, found an array"}}) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        PlayerData read;
        EXPECT_FALSE(ReadStoredText(read, PlayerDataKey::UserData, c.text));
        EXPECT_EQ(read, PlayerData{});
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(std::string("The stored UserData cannot be read (") + c.reason, 0), 0u)
            << errors[0];
    }
}

TEST(PlayerStoredTextTest, AFieldOfTheWrongKindKeepsTheNewPlayerValueAndIsLogged) {
    engine::LogCapture log;
    PlayerData read;
    ASSERT_TRUE(ReadStoredText(read, PlayerDataKey::UserData, R"({"sessionCount":"three","playCount":7})"));
    EXPECT_EQ(read.userData.sessionCount, 0);
    EXPECT_EQ(read.userData.playCount, 7);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "The stored UserData has a bad field (sessionCount: expected an integer, found a text); "
                     "it keeps a new player's value."));
}

}  // namespace
