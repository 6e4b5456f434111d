#pragma once

#include "flow/game_states/base_play_state.h"

namespace GameStates {

// The selected zero has reached an end point: play passes to the next zero, or, when none is left, the
// level is won 0.6 s later.
class EndPointState : public BasePlayState {
public:
    void Enter() override;
};

}  // namespace GameStates
