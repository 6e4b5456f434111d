#include "screens/main_menu_screen_controller.h"

#include <gtest/gtest.h>

#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/lives_panel_controller.h"
#include "services/player.h"
#include "src/screens/scoped_level_catalogue.h"

namespace {

class MainMenuScreenControllerTest : public ::testing::Test {
protected:
    MainMenuScreenControllerTest() {
        engine::GameObject& root = scene.CreateObject("MainMenu");
        menu = &root.AddComponent<MainMenuScreenController>();
        menu->cherriesText = &root.CreateChild("Cherries").AddComponent<engine::Text>();
        engine::GameObject& lives = root.CreateChild("Lives");
        menu->livesPanelController = &lives.AddComponent<LivesPanelController>();
        menu->livesPanelController->panels = {&lives.CreateChild("Refilling"), &lives.CreateChild("Count")};
        menu->livesPanelController->text = &lives.CreateChild("Text").AddComponent<engine::Text>();
        menu->levelSelectionPanelController =
            &root.CreateChild("Picker").AddComponent<LevelSelectionPanelController>();
        menu->Init();
    }

    ScopedLevelCatalogue catalogue{80};
    engine::Scene scene;
    MainMenuScreenController* menu = nullptr;
};

TEST_F(MainMenuScreenControllerTest, TheLivesAreBoundAtTheFirstShowingAndRedrawnWithinAFrameOfAnyChange) {
    Player player;
    player.lives.SetValue(4);
    const LevelData levelData;
    menu->Show(levelData, player);
    const LivesPanelController& lives = *menu->livesPanelController;
    EXPECT_EQ(lives.text->text, "4");
    EXPECT_FALSE(lives.panels[0]->ActiveSelf());
    EXPECT_TRUE(lives.panels[1]->ActiveInHierarchy());
    EXPECT_EQ(menu->cherriesText->text, "0");  // No level records yet.
    EXPECT_TRUE(menu->levelSelectionPanelController->IsActive());

    menu->Show(levelData, player);
    player.lives.IncreaseValue(1);
    scene.AdvanceFrame(0.01f);
    EXPECT_EQ(lives.text->text, "5");

    menu->Hide();
    EXPECT_FALSE(menu->levelSelectionPanelController->GetGameObject().ActiveSelf());
}

}  // namespace
