#pragma once

#include "flow/game_states/base_state.h"

namespace GameStates {

// The base of the states that run a level: the pause button, and the back key as the pause button.
class BasePlayState : public BaseState {
public:
    void Enter() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;
    // Leaves for the main menu with the board exactly as it is, so that continue can resume it; refused
    // once the play is lost.
    void OnPauseButtonClickEvent();
};

}  // namespace GameStates
