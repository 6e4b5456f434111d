#include "ui/on_enable_rotation_behaviour.h"

#include "engine/scene/transform.h"

void OnEnableRotationBehaviour::Awake() { initialRotation = GetTransform().localRotation; }

void OnEnableRotationBehaviour::OnEnable() { GetTransform().localRotation = initialRotation; }

void OnEnableRotationBehaviour::Update() {
    engine::Transform& transform = GetTransform();
    transform.localRotation =
        glm::normalize(transform.localRotation * engine::Transform::FromEuler(speed * Time().deltaTime));
}
