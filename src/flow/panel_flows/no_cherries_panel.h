#pragma once

#include "data/level_data.h"

class GameController;

namespace GameStates {

// The player lacks the cherries `levelData` asks for: the notification says how many, and its button
// leads to the main menu.
void ShowNoCherriesPanel(GameController& gameController, const LevelData& levelData);

}  // namespace GameStates
