#include "flow/game_states/main_menu_state.h"

#include "board/stage_controller.h"
#include "data/data_system.h"
#include "flow/game_controller.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/settings_state.h"
#include "flow/game_states/zero_selection_state.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/main_menu_screen_controller.h"

namespace GameStates {

void MainMenuState::Enter() {
    BaseState::Enter();
    ShowMainMenuScreen();
}

void MainMenuState::Exit() { RemoveListeners(); }

void MainMenuState::AddListeners() {
    BaseState::AddListeners();
    Listen(MainMenuScreenController::SettingsButtonClickEvent, [this] { OnSettingsButtonClickEvent(); });
    Listen(LevelSelectionPanelController::SelectButtonClickEvent,
           [this](Direction direction) { OnLevelSelectionPanelSelectButtonClickEvent(direction); });
    Listen(MainMenuScreenController::RestartButtonClickEvent, [this] { OnRestartButtonClickEvent(); });
    Listen(MainMenuScreenController::ContinueButtonClickEvent, [this] { OnContinueButtonClickEvent(); });
}

void MainMenuState::RemoveListeners() { BaseState::RemoveListeners(); }

void MainMenuState::ShowMainMenuScreen() {
    mainMenuScreenController->Show(*DataSystem::Instance()->GetLevelDataByID(level().id), game->player);
}

void MainMenuState::OnSettingsButtonClickEvent() { gameController->To<SettingsState>(); }

void MainMenuState::OnLevelSelectionPanelSelectButtonClickEvent(Direction direction) {
    const LevelID before = level().id;
    if (direction == Direction::Down) {
        level().DecreaseLevelID();
    } else if (direction == Direction::Up) {
        level().IncreaseLevelID();
    }
    if (level().id != before) ShowMainMenuScreen();
}

void MainMenuState::OnRestartButtonClickEvent() { ToLevelInitState(); }

void MainMenuState::OnContinueButtonClickEvent() {
    const LevelData& levelData = *DataSystem::Instance()->GetLevelDataByID(level().id);
    PlayerProgressionData& progression = game->player.data.progressionData;
    if (progression.TotalCherriesCount() < levelData.minCherries) {
        ShowNoCollectablesPanel(levelData);
        return;
    }
    progression.currentLevelID = level().id;

    const StageController* stage = stageController();
    if (stage != nullptr && stage->levelID == level().id && play().HasActiveZeros() && !play().IsGameOver()) {
        mainMenuScreenController->Hide();
        if (play().CurrentZero() != nullptr) {
            gameController->To<PlayState>();
        } else {
            gameController->To<ZeroSelectionState>();
        }
        return;
    }
    ToLevelInitState();
}

void MainMenuState::OnEscapeKeyDownEvent() { Quit(); }

}  // namespace GameStates
