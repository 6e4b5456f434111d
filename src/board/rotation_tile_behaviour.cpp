#include "board/rotation_tile_behaviour.h"

#include "engine/scene/game_object.h"

void RotationTileBehaviour::Awake() {
    TileComponent::Awake();
    behaviourType = TileBehaviourType::Rotation;
    if (body) initialRotation = body->GetTransform().localRotation;
}

void RotationTileBehaviour::OnEnable() {
    if (body) body->GetTransform().localRotation = initialRotation;
}

void RotationTileBehaviour::Update() {
    TileComponent::Update();
    if (!body) return;
    engine::Transform& spun = body->GetTransform();
    spun.localRotation = glm::normalize(
        spun.localRotation * glm::angleAxis(glm::radians(speed * Time().deltaTime), glm::vec3(0, 1, 0)));
}
