#include "screens/main_menu_screen_controller.h"

#include <string>

#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/lives_panel_controller.h"
#include "services/player.h"
#include "ui/button_animation_controller.h"

void MainMenuScreenController::Init() {
    DataBindingBehaviour::Init();
    if (settingsButton != nullptr) settingsButton->Init([this] { settingsClicked_.Raise(); });
    if (restartButton != nullptr) restartButton->Init([this] { restartClicked_.Raise(); });
    if (continueButton != nullptr) continueButton->Init([this] { continueClicked_.Raise(); });
    if (levelSelectionPanelController != nullptr) levelSelectionPanelController->Init();
}

void MainMenuScreenController::Show(const LevelData& levelData, const Player& player, bool beingPlayed) {
    DataBindingBehaviour::Show();
    if (!HasBindings()) {
        BindField(
            player.lives, "value",
            [this, &player] {
                if (livesPanelController != nullptr) livesPanelController->Show(player);
            },
            true);
    }
    if (cherriesText != nullptr)
        cherriesText->text = std::to_string(player.data.progressionData.TotalCherriesCount());
    if (levelSelectionPanelController != nullptr)
        levelSelectionPanelController->Show(levelData, player, beingPlayed);
    const bool locked = player.data.progressionData.TotalCherriesCount() < levelData.minCherries;
    if (continueButton != nullptr)
        if (auto* button = continueButton->GetGameObject().GetComponent<engine::Button>())
            button->SetInteractable(!locked);
}

void MainMenuScreenController::Hide() {
    DataBindingBehaviour::Hide();
    if (levelSelectionPanelController != nullptr) levelSelectionPanelController->Hide();
}
