#include "flow/game_states/zero_selection_state.h"

#include "flow/game_controller.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/zero_tap.h"
#include "input/camera_controller.h"
#include "screens/level_screen_controller.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_vfx_controller.h"

namespace GameStates {

void ZeroSelectionState::Enter() {
    BasePlayState::Enter();
    screens().levelScreen->Show(level());
    ShowHintPrice();
}

void ZeroSelectionState::AddListeners() {
    BasePlayState::AddListeners();
    Listen(zerosController()->ZeroTapped(), [this](ZeroID zeroID) { OnZeroTapped(zeroID); });
    ListenToSwipes([this](const SwipeData& swipeData) { OnSwipeEvent(swipeData); });
}

void ZeroSelectionState::StateUpdate() {
    if (EscapeKeyWentDown()) OnEscapeKeyDownEvent();
}

void ZeroSelectionState::OnZeroTapped(ZeroID zeroID) {
    if (!IsZeroOfPlay(zeroID, play())) return;
    OnPlayerActed(zeroID);
    play().currentZeroID = zeroID;
    cameraController()->SetTarget(zeroController());
    gameController->To<PlayState>();
}

// A swipe moves nothing until a zero is chosen; the zeros that can be chosen pulse to say so.
void ZeroSelectionState::OnSwipeEvent(const SwipeData&) {
    for (const Zero* zero : play().ActiveZeros())
        if (auto* controller = dynamic_cast<ZeroController*>(
                zerosController()->ZeroControllerAt(static_cast<std::size_t>(zero->id))))
            if (controller->vfxController != nullptr) controller->vfxController->Beckon();
}

}  // namespace GameStates
