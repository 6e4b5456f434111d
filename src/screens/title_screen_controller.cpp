#include "screens/title_screen_controller.h"

#include "ui/button_animation_controller.h"

void TitleScreenController::Init() {
    BaseBehaviour::Init();
    if (playButton != nullptr) playButton->Init([this] { playClicked_.Raise(); });
}

void TitleScreenController::Show() {
    BaseBehaviour::Show();
    SetPlayButtonActive(false);
}

void TitleScreenController::SetPlayButtonActive(bool isActive) {
    if (playButton != nullptr) playButton->SetActive(isActive);
}
