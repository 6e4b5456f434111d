#include "flow/game_states/transition_state.h"

#include "engine/core/log.h"
#include "ui/transition_panel_controller.h"

namespace GameStates {

void TransitionState::SetTransitionGameState(const TransitionGameState& request) {
    transitionGameState = request;
}

void TransitionState::Enter() {
    GameStateBase::Enter();
    if (!transitionGameState) {
        engine::Log::Error("The transition state was entered without a request.");
        return;
    }
    // The routine gets its own copy: a callback of the request may hand in the next request.
    (void)StartRoutine(PlayTransition(*transitionGameState));
}

engine::Routine TransitionState::PlayTransition(TransitionGameState request) {
    if (request.initialDelay != 0.0f) co_await engine::WaitSeconds{request.initialDelay};
    screens().transitionPanel->Show(request);
    co_await engine::WaitSeconds{request.timeout * 0.5f};
    if (request.onShow) request.onShow();
    co_await engine::WaitSeconds{request.timeout * 0.5f};
    if (request.onHide) request.onHide();
}

void TransitionState::Exit() {
    RemoveListeners();
    screens().transitionPanel->Hide();
}

}  // namespace GameStates
