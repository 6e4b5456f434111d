#pragma once

#include "flow/game_states/base_play_state.h"

namespace GameStates {

// The door has opened on a new play: one more play is counted, and a second later the play starts, with
// the only zero selected or with the choice of a zero.
class LevelInitState : public BasePlayState {
public:
    void Enter() override;
};

}  // namespace GameStates
