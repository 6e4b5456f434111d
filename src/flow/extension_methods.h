#pragma once

#include "flow/game_state.h"
#include "flow/state_type.h"

namespace ExtensionMethods {

// The game state class named "GameStates." followed by the member's name, or none when there is no such
// class (LevelSelectionState).
const StateType* ToType(GameStateID gameStateID);

}  // namespace ExtensionMethods
