#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/ray.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

// An orthographic camera on an object. It looks along its object's forward axis (+z), with the object's
// right (+x) to the right of the picture and its up (+y) upward; it covers the whole screen.
// Viewport points run from (0, 0) at the bottom-left of the picture to (1, 1) at the top-right.
class Camera : public Component {
public:
    // Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = colors::Black;
    // The layers whose renderers this camera draws.
    std::uint32_t cullingMask = layers::Everything;
    // The layers whose colliders the pointer's ray through this camera can hit.
    std::uint32_t eventMask = layers::Everything;

    // Width ÷ height of the view: the screen's, unless set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();

    // x and y in the viewport; z is the distance in front of the camera along its forward axis.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // x and y in screen pixels; z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at viewport (x, y), `viewport.z` world units in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // The ray from the near plane at this point, along the camera's forward axis.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // For the renderer, in OpenGL's conventions: the view matrix turns world points into eye space (looking
    // down −z; it mirrors, since the world's axes are left-handed: right × up = forward), the projection
    // matrix turns eye space into clip space, where x and y of −1…1 cover the viewport's 0…1.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

private:
    std::optional<float> aspect_;
};

// The camera that pointer rays go through: the first active one in hierarchy order, or none.
Camera* FindMainCamera(const Scene& scene);

}  // namespace engine
