#include "screens/main_menu_screen_controller.h"

#include <string>

#include "data/level_data.h"
#include "engine/ui/text.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/lives_panel_controller.h"
#include "services/player.h"
#include "ui/button_animation_controller.h"

void MainMenuScreenController::Init() {
    DataBindingBehaviour::Init();
    if (settingsButton != nullptr) settingsButton->Init([] { SettingsButtonClickEvent.Raise(); });
    if (restartButton != nullptr) restartButton->Init([] { RestartButtonClickEvent.Raise(); });
    if (continueButton != nullptr) continueButton->Init([] { ContinueButtonClickEvent.Raise(); });
    if (levelSelectionPanelController != nullptr) levelSelectionPanelController->Init();
}

void MainMenuScreenController::Show(const LevelData& levelData, const Player& player) {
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
    if (levelSelectionPanelController != nullptr) levelSelectionPanelController->Show(levelData, player);
}

void MainMenuScreenController::Hide() {
    DataBindingBehaviour::Hide();
    if (levelSelectionPanelController != nullptr) levelSelectionPanelController->Hide();
}
