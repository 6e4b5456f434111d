#include "engine/frontend/shadow_reach.h"

#include <algorithm>
#include <cmath>

namespace engine::frontend {

BoundingBall BoundingBallOf(const glm::mat4& model) {
    const glm::vec3 x(model[0]);
    const glm::vec3 y(model[1]);
    const glm::vec3 z(model[2]);
    const float diagonal = glm::dot(x, x) + glm::dot(y, y) + glm::dot(z, z);
    return {glm::vec3(model[3]), 0.5f * std::sqrt(diagonal)};
}

bool ShadowMayFallOn(const BoundingBall& caster, const BoundingBall& receiver, const glm::vec3& toLight,
                     float margin) {
    // The nearest point to the receiver on the line from the caster away from the light.
    const glm::vec3 offset = receiver.centre - caster.centre;
    const float along = std::max(0.0f, -glm::dot(offset, toLight));
    const glm::vec3 nearest = caster.centre - toLight * along;
    const float reach = caster.radius + receiver.radius + margin;
    const glm::vec3 gap = receiver.centre - nearest;
    return glm::dot(gap, gap) < reach * reach;
}

}  // namespace engine::frontend
