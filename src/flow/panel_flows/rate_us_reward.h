#pragma once

#include "flow/game.h"

struct Screens;

namespace GameStates {

// The player chose to rate the game: the store page opens and the rating is remembered and saved; with a
// reward, the lives are added and, once they have arrived, the notification says so.
void RateUs(Game& game, const Screens& screens, bool withReward);

}  // namespace GameStates
