#pragma once

#include <vector>

#include "board/stage_definition.h"
#include "data/level_data.h"
#include "data/load_error.h"

// What a level's two files must hold beyond what their loaders already refuse: every fault names the
// stage or level data file and, where there is one, the line.

// The narrowest phone shape (width ÷ height) the boards are drawn for; a board that fits it fits every
// taller or wider phone, since the camera's size keeps the view's width nearly constant.
inline constexpr float kNarrowestScreenAspect = 0.45f;

// True when every tile of the stage, with its full cell, lies inside the resting camera's view on the
// narrowest phone.
bool BoardFitsRestingView(const StageDefinition& stage);

// The checks of one level: exactly three cherries, every moving tile's far end on the board's rows and
// columns (the stage loader already refuses a child link to a cell without a tile), a board larger than
// the resting view only with camera corners, and camera corners that show the board, as the game's start
// wants them.
std::vector<LoadError> CheckLevel(const StageDefinition& stage, const LevelData& levelData,
                                  const std::string& levelDataFile);
