#pragma once

#include <string>

class BaseBehaviourStateController;

namespace GameStates {

// Makes every game state findable by its full name ("GameStates.PlayState"). Safe to call again.
void RegisterGameStates();

// How a game state is named to people (logs, the simulator): its class name, "PlayState", written in full
// where the zeros have a state of the same name ("GameStates.EndPointState"). Empty for none.
std::string DisplayName(const BaseBehaviourStateController* state);

}  // namespace GameStates
