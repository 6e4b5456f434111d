#include "ui/localization.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/localization_tables.h"
#include "support/scoped_assets.h"
#include "support/scoped_environment.h"

namespace {

struct Settings {
    std::string language;
};

const std::string tables =
    "Key,English,Spanish,French\n"
    "Notification.ExtraLives.Content,You got {0} lives,Tienes {0} vidas,Tu as {0} vies\n"
    "Menu.Order,{1} before {0},,\n"
    "Menu.Plain,No placeholder,,\n";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { assets.Write("Localization/Localization.csv", tables); }

    ScopedAssets assets;
};

struct StartCase {
    const char* name;
    const char* deviceLocale;
    const char* storedLanguage;
    const char* currentLanguage;
    const char* storedAfterwards;
};

class LocalizationStartTest : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LocalizationStartTest, PicksTheLanguage) {
    ScopedLocaleEnvironment device("LANG", GetParam().deviceLocale);
    Settings settings{GetParam().storedLanguage};
    localization::Init(settings);
    EXPECT_EQ(localization::availableLanguages, (std::vector<std::string>{"English", "Spanish", "French"}));
    EXPECT_EQ(LocalizationTables::CurrentLanguage(), GetParam().currentLanguage);
    EXPECT_EQ(settings.language, GetParam().storedAfterwards);
}

INSTANTIATE_TEST_SUITE_P(
    Start, LocalizationStartTest,
    ::testing::Values(StartCase{"FirstStartOnADeviceWithTables", "es_ES.UTF-8", "", "Spanish", "Spanish"},
                      StartCase{"FirstStartOnADeviceWithoutTables", "ja_JP.UTF-8", "", "English", "English"},
                      StartCase{"StoredLanguageWinsOverTheDevice", "es_ES.UTF-8", "French", "French",
                                "French"},
                      StartCase{"StoredLanguageThatIsGoneIsKeptButNotApplied", "es_ES.UTF-8", "Klingon",
                                "Spanish", "Klingon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, WithoutTablesNoLanguageIsChosenOrStoredAndTextsAreTheirKeys) {
    ScopedAssets empty;
    ScopedLocaleEnvironment device("LANG", "es_ES.UTF-8");
    Settings settings;
    localization::Init(settings);
    EXPECT_TRUE(localization::availableLanguages.empty());
    EXPECT_EQ(settings.language, "");
    EXPECT_EQ(localization::Localize("Menu.Plain"), "Menu.Plain");
}

TEST_F(LocalizationTest, FillsPlaceholdersWithTheArgumentsInOrder) {
    ScopedLocaleEnvironment device("LANG", "en_GB.UTF-8");
    localization::Init();
    EXPECT_EQ(localization::Localize("Notification.ExtraLives.Content", 3), "You got 3 lives");
    EXPECT_EQ(localization::Localize("Notification.ExtraLives.Content"), "You got {0} lives");
    EXPECT_EQ(localization::Localize("Menu.Plain", 3), "No placeholder");
    EXPECT_EQ(localization::Localize("Menu.Order", 1.5f, "ice"), "ice before 1.5");
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(localization::Localize("Notification.ExtraLives.Content", 3), "Tienes 3 vidas");
}

TEST_F(LocalizationTest, APlaceholderWithoutItsArgumentStaysAndIsLogged) {
    ScopedLocaleEnvironment device("LANG", "en_GB.UTF-8");
    localization::Init();
    engine::LogCapture log;
    EXPECT_EQ(localization::Localize("Menu.Order", 7), "{1} before 7");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The text of the localization key \"Menu.Order\" has the placeholder {1}, but 1 "
                             "argument(s) were given."));
}

}  // namespace
