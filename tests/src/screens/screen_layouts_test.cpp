#include "screens/screen_layouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/localization_tables.h"
#include "platform/localized_text.h"
#include "screens/game_over_screen_controller.h"
#include "screens/language_panel_controller.h"
#include "screens/level_complete_screen_controller.h"
#include "screens/level_screen_controller.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/main_menu_screen_controller.h"
#include "screens/settings_panel_controller.h"
#include "screens/title_screen_controller.h"
#include "services/player.h"
#include "services/player_settings_data.h"
#include "ui/button_animation_controller.h"

namespace {

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (const auto& child : root.Children())
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    return nullptr;
}

// Every screen built on one canvas and set up as the view controller does, the settings with the shipped
// languages.
class ScreenLayoutsTest : public ::testing::Test {
protected:
    ScreenLayoutsTest() {
        LocalizationTables::Load("Localization");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        title = &BuildTitleScreen(canvas);
        level = &BuildLevelScreen(canvas);
        levelComplete = &BuildLevelCompleteScreen(canvas);
        gameOver = &BuildGameOverScreen(canvas);
        mainMenu = &BuildMainMenuScreen(canvas);
        settings = &BuildSettingsPanel(canvas);
        for (BaseBehaviour* screen :
             std::vector<BaseBehaviour*>{title, level, levelComplete, gameOver, mainMenu, settings})
            screen->Init();
        settings->Init(LocalizationTables::Languages(), settingsData);
    }

    engine::Scene scene;
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    PlayerSettingsData settingsData;
    TitleScreenController* title = nullptr;
    LevelScreenController* level = nullptr;
    LevelCompleteScreenController* levelComplete = nullptr;
    GameOverScreenController* gameOver = nullptr;
    MainMenuScreenController* mainMenu = nullptr;
    SettingsPanelController* settings = nullptr;
};

struct Press {
    std::string name;
    // Connects a counter to the event the press should raise.
    std::function<engine::Connection(int&)> listen;
    // Plain buttons act at the click; animated ones once their punch is over.
    bool animated = true;
};

template <typename Sink>
std::function<engine::Connection(int&)> Counting(Sink& event) {
    return [&event](int& count) { return event.Connect([&count](auto&&...) { ++count; }); };
}

std::function<engine::Connection(int&)> Stepping(LevelSelectionPanelController& picker, Direction wanted) {
    return [&picker, wanted](int& count) {
        return picker.StepClicked().Connect(
            [&count, wanted](Direction direction) { count += direction == wanted ? 1 : 100; });
    };
}

TEST_F(ScreenLayoutsTest, EveryButtonRaisesItsOwnEventOnceAfterItsPress) {
    const std::vector<Press> presses{
        {"Title.Play", Counting(title->PlayClicked())},
        {"Level.Pause", Counting(level->PauseClicked())},
        {"LevelComplete.MainMenu", Counting(levelComplete->MainMenuClicked())},
        {"LevelComplete.TryAgain", Counting(levelComplete->TryAgainClicked())},
        {"LevelComplete.Continue", Counting(levelComplete->ContinueClicked())},
        {"GameOver.Home", Counting(gameOver->HomeClicked())},
        {"GameOver.TryAgain", Counting(gameOver->TryAgainClicked())},
        {"MainMenu.Settings", Counting(mainMenu->SettingsClicked())},
        {"MainMenu.Restart", Counting(mainMenu->RestartClicked())},
        {"MainMenu.Continue", Counting(mainMenu->ContinueClicked())},
        {"MainMenu.Up", Stepping(*mainMenu->levelSelectionPanelController, Direction::Up)},
        {"MainMenu.Down", Stepping(*mainMenu->levelSelectionPanelController, Direction::Down)},
        {"Settings.Close", Counting(settings->CloseClicked())},
        {"Settings.Background", Counting(settings->CloseClicked()), false},
        {"Settings.RateUs", Counting(settings->RateUsClicked()), false},
        {"Settings.Exit", Counting(settings->ExitGameClicked()), false},
        {"Settings.Music.Off", Counting(settings->MusicToggled()), false},
        {"Settings.Sound.Off", Counting(settings->SoundToggled()), false},
        {"Settings.Language.Spanish", Counting(settings->languagePanelController->LanguageClicked()), false},
    };
    for (const Press& press : presses) {
        engine::GameObject* object = FindDescendant(canvas, press.name);
        ASSERT_NE(object, nullptr) << press.name;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << press.name;
        // Shown as the game shows it: the screen, and the button's own part of it.
        for (engine::GameObject* at = object; at != nullptr; at = at->Parent()) at->SetActive(true);

        int raised = 0;
        const engine::ScopedConnection listener = press.listen(raised);
        button->Click();
        EXPECT_EQ(raised, press.animated ? 0 : 1) << press.name;
        for (int frame = 0; frame < 60; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
        EXPECT_EQ(raised, 1) << press.name;
    }
}

TEST_F(ScreenLayoutsTest, EveryPartOfEachScreenIsSet) {
    EXPECT_NE(title->playButton, nullptr);
    EXPECT_TRUE(level->hud && level->cherriesText && level->mainMenuButton && level->titlesPanel);
    EXPECT_GE(level->titles.size(), 2u);
    EXPECT_TRUE(levelComplete->playerCoinsText && levelComplete->playerLivesText &&
                levelComplete->playCoinsText && levelComplete->mainMenuButton &&
                levelComplete->tryAgainButton && levelComplete->continueButton);
    EXPECT_EQ(levelComplete->playCherriesImages.size(), 3u);
    EXPECT_TRUE(gameOver->homeButton && gameOver->tryAgainButton);
    EXPECT_TRUE(mainMenu->settingsButton && mainMenu->restartButton && mainMenu->continueButton &&
                mainMenu->cherriesText && mainMenu->livesPanelController &&
                mainMenu->levelSelectionPanelController);
    const LevelSelectionPanelController& picker = *mainMenu->levelSelectionPanelController;
    EXPECT_TRUE(picker.fill && picker.upButton && picker.downButton && picker.displayNamePanel &&
                picker.displayNameText && picker.cherriesPanel && picker.cherriesPanelText &&
                picker.completePanel && picker.newPanel && picker.lockedPanel && picker.bottomPanel);
    EXPECT_TRUE(settings->background && settings->closeButton && settings->languagePanelController &&
                settings->musicToggleGroupController && settings->sfxToggleGroupController &&
                settings->rateUsButton && settings->exitGameButton);
    EXPECT_EQ(settings->languagePanelController->buttons.size(), LocalizationTables::Languages().size());

    // Set up, every screen ends hidden.
    for (const auto& screen : canvas.Children()) EXPECT_FALSE(screen->ActiveSelf()) << screen->Name();
}

TEST_F(ScreenLayoutsTest, TheTitleScreenShowsItsPlayButtonOnlyWhenAskedAndHidesItAtEveryShowing) {
    title->Show();
    EXPECT_FALSE(title->playButton->IsActive());
    title->SetPlayButtonActive(true);
    EXPECT_TRUE(title->playButton->IsActive());
    title->Hide();
    title->Show();
    EXPECT_FALSE(title->playButton->IsActive());
}

TEST_F(ScreenLayoutsTest, TheGameOverScreenSaysWhetherTheZeroMeltedOrMetAHazard) {
    LocalizationTables::SetCurrentLanguage("English");
    const Player player;
    for (const bool byHazard : {true, false, true}) {
        gameOver->Show(player, byHazard);
        EXPECT_EQ(gameOver->titleText->GetGameObject().GetComponent<engine::Text>()->text,
                  byHazard ? "Shattered!" : "Melted!");
        EXPECT_EQ(gameOver->contentText->GetGameObject().GetComponent<engine::Text>()->text,
                  byHazard ? "Your zero ran into a hazard. Give it another go?"
                           : "Your zero turned into a puddle. Give it another go?");
        gameOver->Hide();
    }
}

TEST_F(ScreenLayoutsTest, EveryLabelHasItsTextInEveryLanguage) {
    std::vector<LocalizedText*> labels = canvas.GetComponentsInChildren<LocalizedText>();
    ASSERT_FALSE(labels.empty());
    engine::LogCapture log;
    for (const std::string& language : LocalizationTables::Languages()) {
        LocalizationTables::SetCurrentLanguage(language);
        for (const LocalizedText* label : labels) {
            const std::string text = label->GetGameObject().GetComponent<engine::Text>()->text;
            EXPECT_FALSE(text.empty()) << language << " " << label->Key();
            EXPECT_NE(text, label->Key()) << language << " " << label->Key();
        }
    }
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(ScreenLayoutsTest, TheLevelPickersButtonsGrowInWithItsCard) {
    for (const char* name : {"MainMenu.Up", "MainMenu.Down"}) {
        SCOPED_TRACE(name);
        engine::GameObject* button = FindDescendant(mainMenu->GetGameObject(), name);
        ASSERT_NE(button, nullptr);
        engine::GameObject* card = FindDescendant(mainMenu->GetGameObject(), "Card");
        ASSERT_NE(card, nullptr);
        mainMenu->GetGameObject().SetActive(false);
        for (engine::GameObject* at = button; at != nullptr; at = at->Parent()) at->SetActive(true);
        const auto size = [](const engine::GameObject& object) {
            return object.GetComponent<engine::RectTransform>()->ScreenBounds().Size();
        };
        scene.AdvanceFrame(1.0f / 60.0f);
        const glm::vec2 cardGrowing = size(*card);
        const glm::vec2 buttonGrowing = size(*button);
        for (int frame = 0; frame < 60; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
        const glm::vec2 cardGrown = size(*card);
        const glm::vec2 buttonGrown = size(*button);
        ASSERT_LT(cardGrowing.x, cardGrown.x * 0.9f) << "the card grows in";
        EXPECT_NEAR(buttonGrowing.x / buttonGrown.x, cardGrowing.x / cardGrown.x, 1e-3f);
        EXPECT_NEAR(buttonGrowing.y / buttonGrown.y, cardGrowing.y / cardGrown.y, 1e-3f);
    }
}

}  // namespace
