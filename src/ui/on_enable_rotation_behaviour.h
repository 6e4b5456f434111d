#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

// Spins an object about its own axes while it is shown, starting from its laid-out turn each time.
class OnEnableRotationBehaviour : public engine::Component {
public:
    // Degrees per second about each local axis.
    glm::vec3 speed{0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
