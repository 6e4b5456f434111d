#include "engine/tween/smooth_damp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // The exact decay of a critically damped spring is exp(-omega * dt); this cubic approximation of it is
    // accurate to a fraction of a percent over the steps a frame takes and costs no exponential.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

}  // namespace engine
