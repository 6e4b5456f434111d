#pragma once

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// The login has succeeded: the title stage plays and the play button opens the player's current level.
class TitleState : public GameStateBase {
public:
    void Enter() override;
    void OnEscapeKeyDownEvent() override;

protected:
    void AddListeners() override;

private:
    void OnPlayButtonClickEvent();
};

}  // namespace GameStates
