#pragma once

#include <glm/vec3.hpp>

namespace engine {

// One step of a critically damped spring from `current` towards `target`: followers (a camera chasing a
// piece) close most of the gap in about `smoothTime` seconds, starting fast and settling without
// oscillating. `velocity` is the spring's state, carried by the caller from one step to the next and
// updated here. There is no speed limit. The step never passes the target: when it would, it lands on
// the target and the velocity becomes zero. A step of no time changes nothing. Smoothing times below
// 0.0001 s are taken as 0.0001 s.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace engine
