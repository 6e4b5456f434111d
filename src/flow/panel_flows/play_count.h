#pragma once

#include "flow/game.h"

namespace GameStates {

// One more play in this run and in the stored user data, which is saved.
void CountPlay(Game& game);

}  // namespace GameStates
