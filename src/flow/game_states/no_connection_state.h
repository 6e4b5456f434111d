#pragma once

#include "flow/game_states/base_state.h"

namespace GameStates {

// The login failed: the game cannot be played. The notification offers to try the whole start again; its
// close ends the application.
class NoConnectionState : public BaseState {
public:
    void Enter() override;
    void Exit() override;
};

}  // namespace GameStates
