#pragma once

#include "flow/game_states/base_state.h"

namespace GameStates {

// The login failed: the game cannot be played. The notification offers to try the whole start again; its
// close button ends the application, a tap on its background does nothing.
class NoConnectionState : public BaseState {
public:
    void Enter() override;
};

}  // namespace GameStates
