#pragma once

#include <functional>

#include "flow/game.h"

namespace GameStates {

// Records and saves the result of the play just ended; `onRecorded` runs once that has succeeded, and a
// failure is logged.
void RecordPlay(Game& game, std::function<void()> onRecorded = {});

}  // namespace GameStates
