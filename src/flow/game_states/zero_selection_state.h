#pragma once

#include "flow/game_states/base_play_state.h"
#include "input/swipe_data.h"
#include "rules/play_types.h"

namespace GameStates {

// Several zeros are in play and none is selected: a tap on a zero selects it and starts the play.
class ZeroSelectionState : public BasePlayState {
public:
    void Enter() override;
    void StateUpdate() override;

protected:
    void AddListeners() override;

private:
    void OnZeroTapped(ZeroID zeroID);
    void OnSwipeEvent(const SwipeData& swipeData);
};

}  // namespace GameStates
