#pragma once

#include <glm/gtc/quaternion.hpp>

#include "board/tile_component.h"

namespace engine {
class GameObject;
}

// A tile whose body spins without end about its vertical axis. Each play starts it at its laid-out
// rotation; unlike other tiles, being shown does not clear its flags or show its effects.
class RotationTileBehaviour : public TileComponent {
public:
    // Degrees per second; negative turns the other way.
    float speed = 90.0f;
    // The part that spins.
    engine::GameObject* body = nullptr;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
