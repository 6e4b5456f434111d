#pragma once

#include "flow/game_states/base_state.h"

namespace GameStates {

// The login has succeeded: the title stage plays and the play button opens the player's current level.
class TitleState : public BaseState {
public:
    void Enter() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    void OnPlayButtonClickEvent();
};

}  // namespace GameStates
