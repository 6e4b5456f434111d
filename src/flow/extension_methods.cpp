#include "flow/extension_methods.h"

#include "flow/game_states/game_state_names.h"

namespace ExtensionMethods {

const StateType* ToType(GameStateID gameStateID) {
    GameStates::RegisterGameStates();
    return StateTypeRegistry::Find("GameStates." + ToString(gameStateID));
}

}  // namespace ExtensionMethods
