#pragma once

#include <glm/glm.hpp>

namespace engine::frontend {

// A ball that holds a drawn thing: the middle of its model and half the diagonal of its unit box.
struct BoundingBall {
    glm::vec3 centre;
    float radius;
};

BoundingBall BoundingBallOf(const glm::mat4& model);

// Whether the shadow of `caster`, thrown away from the light (`toLight` is a unit vector towards it),
// may fall anywhere on `receiver`, with `margin` world units to spare for the shadow's soft edge. The
// shadow is the ball swept without end away from the light, so the answer errs towards yes.
bool ShadowMayFallOn(const BoundingBall& caster, const BoundingBall& receiver, const glm::vec3& toLight,
                     float margin);

}  // namespace engine::frontend
