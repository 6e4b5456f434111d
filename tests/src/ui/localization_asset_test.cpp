#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/log.h"
#include "platform/localization_tables.h"
#include "screens/level_screen_controller.h"
#include "screens/utf8_characters.h"

namespace {

// Every key the game looks up, with whether its text takes the one argument the game passes.
std::vector<std::pair<std::string, bool>> KeysTheGameUses() {
    std::vector<std::pair<std::string, bool>> keys = {
        {"Notification.Quit.Title", false},
        {"Notification.Quit.Content", false},
        {"Notification.Quit.Button", false},
        {"Notification.NoCollectables.Title", false},
        {"Notification.NoCollectables.Content", true},
        {"Notification.ExtraLives.Title", false},
        {"Notification.ExtraLives.Content", true},
        {"Notification.EndOfGame.Title", false},
        {"Notification.EndOfGame.Content", true},
        {"Notification.EndOfGame.Button", false},
        {"Notification.NextLevel.Title", false},
        {"Notification.NextLevel.Content", false},
        {"Notification.NextLevel.Button", false},
        {"Notification.RateUs.LevelComplete.Title", false},
        {"Notification.RateUs.LevelComplete.Content", true},
        {"Notification.RateUs.GameOver.Title", false},
        {"Notification.RateUs.GameOver.Content", true},
        {"Notification.RateUs.Button", false},
        {"Notification.Privacy.Title", false},
        {"Notification.Privacy.Content", false},
        {"Notification.Privacy.Button", false},
        {"Screen.Level.HintFree", false},
        {"Screen.Level.HintNeeded", true},
        {"Screen.Level.HintThinking", false},
        {"Screen.Level.HintWait", false},
        {"Screen.Level.HintCannotBeWon", false},
        {"Screen.Level.HintRestart", false},
        {"Screen.LevelComplete.HintCost", true},
    };
    for (int level = 1; level <= 80; ++level) {
        char key[32];
        std::snprintf(key, sizeof key, "Stage.Level%03d", level);
        keys.emplace_back(key, false);
    }
    return keys;
}

TEST(LocalizationAssetTest, TheShippedTablesHaveEveryKeyInEveryLanguage) {
    engine::LogCapture log;
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    const std::vector<std::string> languages = LocalizationTables::Languages();
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(languages.begin(), languages.begin() + 2),
              (std::vector<std::string>{"English", "Spanish"}));

    for (const std::string& language : languages) {
        ASSERT_TRUE(LocalizationTables::SetCurrentLanguage(language));
        for (const auto& [key, takesArgument] : KeysTheGameUses()) {
            const std::string text = LocalizationTables::GetText(key);
            EXPECT_EQ(text.find("{0}") != std::string::npos, takesArgument)
                << language << " " << key << ": " << text;
            EXPECT_EQ(text.find("{1}"), std::string::npos) << language << " " << key;
        }
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty())
        << log.Messages(engine::LogLevel::Error).front();
}

TEST(LocalizationAssetTest, EveryLevelNameFitsTheOpeningTitleInEveryLanguage) {
    engine::LogCapture log;
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    for (const std::string& language : LocalizationTables::Languages()) {
        ASSERT_TRUE(LocalizationTables::SetCurrentLanguage(language));
        for (int level = 1; level <= 80; ++level) {
            char key[32];
            std::snprintf(key, sizeof key, "Stage.Level%03d", level);
            const std::string name = LocalizationTables::GetText(key);
            EXPECT_FALSE(name.empty()) << language << " " << key;
            EXPECT_LE(Utf8Characters(name).size(), std::size_t{LevelScreenController::kTitleLetterCount})
                << language << " " << key << ": " << name;
        }
    }
}

}  // namespace
