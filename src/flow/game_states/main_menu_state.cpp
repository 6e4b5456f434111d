#include "flow/game_states/main_menu_state.h"

#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "data/data_system.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/settings_state.h"
#include "flow/game_states/zero_selection_state.h"
#include "screens/level_selection_panel_controller.h"
#include "screens/main_menu_screen_controller.h"
#include "screens/title_stage_controller.h"

namespace GameStates {

void MainMenuState::Enter() {
    GameStateBase::Enter();
    // Opened from the title (a level that needs more cherries), the menu stands over the plain sky, not
    // over the edges of the title's snowfield.
    if (TitleStageController* titleStage = levelController->stagesController->TitleStageController())
        titleStage->Hide();
    ShowMainMenuScreen();
}

void MainMenuState::StateUpdate() {
    GameStateBase::StateUpdate();
    // Escape may have left the menu in this very frame.
    if (!gameController->IsCurrentState<MainMenuState>()) return;
    const engine::InputSystem& input = GetScene().Service<engine::InputSystem>();
    if (input.GetKeyDown(engine::Key::Up) || input.GetKeyDown(engine::Key::Tab))
        OnLevelSelectionPanelSelectButtonClickEvent(Direction::Up);
    else if (input.GetKeyDown(engine::Key::Down))
        OnLevelSelectionPanelSelectButtonClickEvent(Direction::Down);
}

void MainMenuState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().mainMenuScreen->SettingsClicked(), [this] { OnSettingsButtonClickEvent(); });
    Listen(screens().mainMenuScreen->levelSelectionPanelController->StepClicked(),
           [this](Direction direction) { OnLevelSelectionPanelSelectButtonClickEvent(direction); });
    Listen(screens().mainMenuScreen->RestartClicked(), [this] { OnRestartButtonClickEvent(); });
    Listen(screens().mainMenuScreen->ContinueClicked(), [this] { OnContinueButtonClickEvent(); });
}

void MainMenuState::ShowMainMenuScreen() {
    screens().mainMenuScreen->Show(*DataSystem::Instance()->GetLevelDataByID(level().id), game->player,
                                   IsPlayUnderWay());
}

bool MainMenuState::IsPlayUnderWay() const {
    const StageController* stage = stageController();
    return stage != nullptr && stage->levelID == level().id && play().HasActiveZeros() &&
           !play().IsGameOver();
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

    if (IsPlayUnderWay()) {
        screens().mainMenuScreen->Hide();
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
