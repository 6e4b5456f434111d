#include "screens/game_over_screen_controller.h"

#include "platform/localized_text.h"
#include "ui/button_animation_controller.h"

void GameOverScreenController::Init() {
    DataBindingBehaviour::Init();
    if (homeButton != nullptr) homeButton->Init([this] { homeClicked_.Raise(); });
    if (tryAgainButton != nullptr) tryAgainButton->Init([this] { tryAgainClicked_.Raise(); });
}

void GameOverScreenController::Show(const Player&, bool byHazard) {
    if (titleText != nullptr)
        titleText->SetKey(byHazard ? "Screen.GameOver.HazardTitle" : "Screen.GameOver.Title");
    if (contentText != nullptr)
        contentText->SetKey(byHazard ? "Screen.GameOver.HazardContent" : "Screen.GameOver.Content");
    DataBindingBehaviour::Show();
}
