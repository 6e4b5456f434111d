#include "flow/game_states/title_state.h"

#include "audio/audio_system.h"
#include "board/stages_controller.h"
#include "screens/title_screen_controller.h"
#include "screens/title_stage_controller.h"

namespace GameStates {

void TitleState::Enter() {
    GameStateBase::Enter();
    AudioSystem::Instance()->Play("PopMouth", AudioLayerID::SFX);
    levelController->stagesController->TitleStageController()->Play();
    screens().titleScreen->SetPlayButtonActive(true);
}

void TitleState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().titleScreen->PlayClicked(), [this] { OnPlayButtonClickEvent(); });
}

void TitleState::OnPlayButtonClickEvent() { ToLevelInitState(); }

void TitleState::OnEscapeKeyDownEvent() { Quit(); }

}  // namespace GameStates
