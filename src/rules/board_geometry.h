#pragma once

#include <glm/vec3.hpp>

#include "rules/direction.h"

// The board lies in the x-z plane, y up, one world unit per cell. Yaw (rotation about y) follows the
// engine: a positive yaw turns +z towards +x and +x towards -z.

// The world vector of a direction: Up (-1, 0, 0), Down (1, 0, 0), Right (0, 0, 1), Left (0, 0, -1);
// None, or any value outside the enumeration, gives (0, 0, 0).
glm::vec3 ToVector3(Direction direction);

// Reads a vector as a board direction: within 30 degrees of an axis (exactly 30 included) it is that
// axis's direction; further from every axis, or the zero vector, it is None. The y component only takes
// part in the normalisation, so a steep vector reads as None.
Direction ToDirection(const glm::vec3& vector);

// The yaw in degrees that turns an object's local +x onto the direction: Up 180, Down 0, Right -90,
// Left 90, anything else 360.
int ToYAngles(Direction direction);

// Each component rounded to the nearest multiple of gridSize, halves to the even multiple; with
// gridSize 1 a position snaps to its nearest cell.
glm::vec3 Snap(const glm::vec3& vector, float gridSize);

// `value` carried linearly from the range [from1, to1] onto [from2, to2], without clamping.
float Map(float value, float from1, float to1, float from2, float to2);
