#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "board/stage_definition.h"

// Every cell of the stage that a tile stands on or moves to (a shuttle's or a platform's far end), in
// world positions: the board the camera frames and the level's sign stands above.
std::vector<glm::vec3> StageCells(const StageDefinition& stage);
