#pragma once

#include "flow/game_states/game_state_base.h"

namespace GameStates {

// The login failed: the game cannot be played. The notification offers to try the whole start again; its
// close button ends the application, a tap on its background does nothing.
class NoConnectionState : public GameStateBase {
public:
    void Enter() override;
};

}  // namespace GameStates
