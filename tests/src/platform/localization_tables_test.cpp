#include "platform/localization_tables.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "platform/localized_text.h"
#include "support/scoped_assets.h"

namespace {

using engine::LogLevel;

const std::string texts =
    "Key,English,Spanish\n"
    "Menu.Play,Play,Jugar\n"
    "Menu.Quit,Quit,\n"
    "\"Menu.Note\",\"Ice, then \"\"warmth\"\"\",\"Hielo, luego \"\"calor\"\"\"\n";

class LocalizationTablesTest : public ::testing::Test {
protected:
    void LoadTexts() {
        assets.Write("Localization/Texts.csv", texts);
        ASSERT_TRUE(LocalizationTables::Load("Localization"));
    }

    ScopedAssets assets;
    engine::LogCapture log;
};

TEST_F(LocalizationTablesTest, ReadsEveryTableOfTheFolderAndListsTheirLanguagesInOrder) {
    assets.Write("Localization/A.csv", "Key,English,Spanish\nMenu.Play,Play,Jugar\n");
    assets.Write("Localization/B.csv", "Key,French,English\nMenu.Quit,Quitter,Quit\n");
    assets.Write("Localization/Notes.txt", "Key,German\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));

    EXPECT_EQ(LocalizationTables::Languages(), (std::vector<std::string>{"English", "Spanish", "French"}));
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("French"));
    EXPECT_EQ(LocalizationTables::GetText("Menu.Quit"), "Quitter");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LocalizationTablesTest, ReadsASingleFileOfThatNameWhenThereIsNoFolder) {
    assets.Write("Localization.csv", texts);
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(LocalizationTables::GetText("Menu.Note"), "Hielo, luego \"calor\"");
}

TEST_F(LocalizationTablesTest, WithoutTablesEveryTextIsItsKey) {
    EXPECT_FALSE(LocalizationTables::Load("Localization"));
    EXPECT_TRUE(LocalizationTables::Languages().empty());
    EXPECT_EQ(LocalizationTables::ChooseLanguageAutomatically(), "");
    EXPECT_EQ(LocalizationTables::GetText("Menu.Play"), "Menu.Play");
    EXPECT_FALSE(log.Messages(LogLevel::Error).empty());
}

TEST_F(LocalizationTablesTest, AMissingTextFallsBackToEnglishThenToTheKeyLoggedOncePerKey) {
    LoadTexts();
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    log.Clear();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(LocalizationTables::GetText("Menu.Play"), "Jugar");
        EXPECT_EQ(LocalizationTables::GetText("Menu.Quit"), "Quit");
        EXPECT_EQ(LocalizationTables::GetText("Menu.Missing"), "Menu.Missing");
    }
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{
                  "No Spanish text for the localization key \"Menu.Quit\"; showing the English one.",
                  "No text for the localization key \"Menu.Missing\"; showing the key."}));
}

TEST_F(LocalizationTablesTest, MalformedRowsAreReportedWithFileAndLineAndTheRestIsRead) {
    assets.Write("Localization/Texts.csv",
                 "Key,English,Spanish\n"
                 "Menu.Play,Play,Jugar\n"
                 "Menu.Short,Short\n"
                 "Menu.Play,Again,Otra vez\n"
                 ",Nobody,Nadie\n"
                 "Menu.Quit,Quit,Salir\n"
                 "Menu.Open,\"Open\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));

    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{
            "Localization table Localization/Texts.csv:7: a quoted field is never closed",
            "Localization table Localization/Texts.csv:3: 2 fields where the header has 3; the row is "
            "ignored.",
            "Localization table Localization/Texts.csv:4: the key \"Menu.Play\" is already defined; the row "
            "is ignored.",
            "Localization table Localization/Texts.csv:5: a row without a key; the row is ignored."}));
    EXPECT_EQ(LocalizationTables::GetText("Menu.Play"), "Jugar");
    EXPECT_EQ(LocalizationTables::GetText("Menu.Quit"), "Salir");
}

TEST_F(LocalizationTablesTest, AHeaderColumnWithoutALanguageIsIgnored) {
    assets.Write("Localization/Texts.csv", "Key,English,,English\nMenu.Play,Play,x,y\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    EXPECT_EQ(LocalizationTables::Languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("English"));
    EXPECT_EQ(LocalizationTables::GetText("Menu.Play"), "Play");
}

TEST_F(LocalizationTablesTest, AnUnknownLanguageIsRefusedAndTheCurrentOneStays) {
    LoadTexts();
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    EXPECT_FALSE(LocalizationTables::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(LocalizationTables::CurrentLanguage(), "Spanish");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "The localization tables have no language \"Klingon\"; the language stays \"Spanish\"."));
}

TEST_F(LocalizationTablesTest, TheAutomaticChoiceIsEnglishOrElseTheFirstLanguage) {
    LoadTexts();
    EXPECT_EQ(LocalizationTables::ChooseLanguageAutomatically(), "English");

    assets.Write("Localization/Texts.csv", "Key,German,Spanish\nMenu.Play,Spielen,Jugar\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    EXPECT_EQ(LocalizationTables::CurrentLanguage(), "");
    EXPECT_EQ(LocalizationTables::ChooseLanguageAutomatically(), "German");
}

TEST_F(LocalizationTablesTest, ReloadingKeepsTheCurrentLanguageWhenTheNewTablesHaveIt) {
    LoadTexts();
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    EXPECT_EQ(LocalizationTables::CurrentLanguage(), "Spanish");
}

TEST_F(LocalizationTablesTest, ALocalizedTextFollowsTheLanguageAlsoWhileHidden) {
    LoadTexts();
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("English"));
    engine::Scene scene;
    engine::GameObject& billboard = scene.CreateObject("Billboard");
    LocalizedText& text = billboard.AddComponent<LocalizedText>();
    text.SetKey("Menu.Play");
    EXPECT_EQ(text.Text(), "Play");

    billboard.SetActive(false);
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(text.Text(), "Jugar");
}

TEST_F(LocalizationTablesTest, TheTextElementOfALocalizedTextShowsItsTextInTheCurrentLanguage) {
    LoadTexts();
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("English"));
    engine::Scene scene;
    engine::GameObject& label = scene.CreateObject("Label");
    engine::Text& element = label.AddComponent<engine::Text>();
    element.text = "laid out";
    label.AddComponent<LocalizedText>().SetKey("Menu.Play");
    EXPECT_EQ(element.text, "Play");

    label.SetActive(false);
    ASSERT_TRUE(LocalizationTables::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(element.text, "Jugar");
    assets.Write("Localization/Texts.csv", "Key,English,Spanish\nMenu.Play,Play,Juega\n");
    ASSERT_TRUE(LocalizationTables::Load("Localization"));
    EXPECT_EQ(element.text, "Juega");
}

}  // namespace
