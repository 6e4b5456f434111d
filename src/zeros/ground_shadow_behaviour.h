#pragma once

#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

// A soft dark patch on the board right under a zero's body while the body is off the board's surface
// (dropping in, sinking into an end point), where the sun's shadow would land far off the body or on the
// ground below the board. The closer the body and the larger, the smaller and darker the patch, and it
// follows the body across the board. It lies on its own object at the surface's height.
class GroundShadowBehaviour : public engine::Component {
public:
    // Set in the scene: the body it lies under, and the body's resting height above this object.
    const engine::Transform* body = nullptr;
    float restHeight = 0.0f;
    // The patch's darkness right under a body at rest, and its width per unit of the body's width.
    float darkness = 0.45f;
    float widthPerBody = 1.15f;

private:
    void LateUpdate() override;
};
