#pragma once

#include <vector>

#include "board/stage_definition.h"
#include "data/level_data.h"
#include "data/load_error.h"

// What a level's two files must hold beyond what their loaders already refuse: every fault names the
// stage or level data file and, where there is one, the line.

// The narrowest phone shape (width ÷ height) the boards are drawn for, and the widest tablet's.
inline constexpr float kNarrowestScreenAspect = 0.45f;
inline constexpr float kWidestScreenAspect = 0.75f;
// The share of the screen's height the level's bar covers on a 9:16 phone (its 218 of 1920 canvas units);
// a taller phone gives the board more room, a tablet's canvas keeps the phone's height.
inline constexpr float kBarShare = 218.0f / 1920.0f;

// True when the camera shows the whole board, every tile's full cell and every stop of a moving tile,
// on a screen of `aspect`, at a size a tile still reads at (BoardFraming).
bool BoardShowsWhole(const StageDefinition& stage, float aspect);

// The checks of one level: exactly three cherries, every moving tile's far end on the board's rows and
// columns (the stage loader already refuses a child link to a cell without a tile), a board that does not
// show whole on the narrowest phone and the widest tablet only with camera corners (the level designer's
// word that the camera is to scroll), and camera corners that show the board, as the game's start wants
// them.
std::vector<LoadError> CheckLevel(const StageDefinition& stage, const LevelData& levelData,
                                  const std::string& levelDataFile);
