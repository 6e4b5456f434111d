#pragma once

#include <optional>

#include "engine/routines/routine.h"
#include "flow/game_state.h"
#include "flow/game_states/game_state_base.h"

namespace GameStates {

// Plays the transition that covers every change of level: the panel closes, the level behind it is
// swapped halfway through, and the request's end leads into the next state.
class TransitionState : public GameStateBase {
public:
    // Called just before the state is entered; kept until the next request replaces it.
    void SetTransitionGameState(const TransitionGameState& request);

    void Enter() override;
    void Exit() override;

private:
    engine::Routine PlayTransition(TransitionGameState request);

    std::optional<TransitionGameState> transitionGameState;
};

}  // namespace GameStates
