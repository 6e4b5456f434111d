#include "screens/game_over_screen_controller.h"

#include "ui/button_animation_controller.h"

void GameOverScreenController::Init() {
    DataBindingBehaviour::Init();
    if (homeButton != nullptr) homeButton->Init([] { HomeButtonClickEvent.Raise(); });
    if (tryAgainButton != nullptr) tryAgainButton->Init([] { TryAgainButtonClickEvent.Raise(); });
}

void GameOverScreenController::Show(const Player&) { DataBindingBehaviour::Show(); }
