#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/scene/component.h"

// Keeps a sign turned towards the camera: every frame its forward axis points at the camera's position
// plus `offset`, world up as up.
class BillboardBehaviour : public engine::Component {
public:
    // Set in the scene.
    glm::vec3 offset{0.0f};
    // The camera it faces: the scene's main camera when the sign is created, unless the scene set one.
    engine::ComponentRef<engine::Camera> target;

protected:
    void Awake() override;
    void Update() override;
};
