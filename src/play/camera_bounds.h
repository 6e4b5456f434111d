#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "data/level_data.h"

// Whether a level's camera corners let the camera show its board. Following a zero, the camera heads for
// the zero's position plus its resting place, held within the corners on x and z (CameraController); so
// the corners must stand the right way round and overlap the camera positions that frame the board's
// cells, rows 0 to rows - 1 along x and columns 0 to columns - 1 along z. Otherwise no cell would ever be
// in the middle of the view, and a zero could slide out of sight for good. The reason, or none when they
// do (a level without camera movement always does).
std::optional<std::string> CameraBoundsFault(const LevelData& levelData, int rows, int columns,
                                             const glm::vec3& restingPosition);
