#include "flow/game_states/base_play_state.h"

#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "screens/level_screen_controller.h"

namespace GameStates {

void BasePlayState::Enter() { BaseState::Enter(); }

void BasePlayState::AddListeners() {
    BaseState::AddListeners();
    Listen(levelScreenController->PauseClicked(), [this] { OnPauseButtonClickEvent(); });
}

void BasePlayState::OnEscapeKeyDownEvent() { OnPauseButtonClickEvent(); }

void BasePlayState::OnPauseButtonClickEvent() {
    if (play().IsGameOver()) return;
    levelScreenController->Hide();
    gameController->To<MainMenuState>();
}

}  // namespace GameStates
