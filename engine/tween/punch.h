#pragma once

#include <glm/vec3.hpp>

namespace engine {

// How a punch moves: the value springs out along the punch vector, swings back across its start, out again,
// each swing weaker than the one before, and comes to rest at the start when the punch ends.
struct PunchShape {
    int swings = 2;           // Swings in the whole punch, each one out from the start and back to it.
    float elasticity = 1.0f;  // 0 to 1: how far the back swings go past the start, next to the out swings.
};

// `vibrato` is the number of swings per second (at least two in any punch); elasticity is clamped to 0…1.
PunchShape MakePunchShape(float duration, int vibrato, float elasticity);

// The offset from the start at `progress` through the punch (0 and 1: none). Swing k of n reaches
// (n − k) / n of the punch vector: the first one the full vector, out swings along it, back swings against
// it scaled by the elasticity.
glm::vec3 PunchOffset(const glm::vec3& punch, const PunchShape& shape, float progress);

}  // namespace engine
