#include "board/blinking_tile_component.h"

#include "data/config.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

void BlinkingTileComponent::Awake() {
    TileComponent::Awake();
    type = types[0];
    animationData = Config::animationData;
    initialPosition = Position();
    if (body) {
        initialBodyPosition = body->GetTransform().localPosition;
        initialBodyRotation = body->GetTransform().localRotation;
    }
}

void BlinkingTileComponent::OnEnable() {
    // A replay is the same board: the tile starts on its first kind and face, whatever the last play left.
    type = types[0];
    if (body) {
        engine::Transform& bodyTransform = body->GetTransform();
        GetScene().Service<engine::Tweens>().Kill(&bodyTransform);
        bodyTransform.localPosition = initialBodyPosition;
        bodyTransform.localRotation = initialBodyRotation;
    }
    (void)StartRoutine(BlinkRoutine());
}

// The routine ends with the object; the tile keeps its flags and effects as they are.
void BlinkingTileComponent::OnDisable() {}

engine::Routine BlinkingTileComponent::BlinkRoutine() {
    co_await engine::WaitSeconds{delay};
    while (GetGameObject().ActiveInHierarchy() && time > 0.0f) {
        co_await engine::WaitSeconds{time};
        type = type == types[0] ? types[1] : types[0];
        FlipBody();
    }
}

void BlinkingTileComponent::FlipBody() {
    if (!body) return;
    engine::Transform& flipped = body->GetTransform();
    GetScene()
        .Service<engine::Tweens>()
        .RotateBy(flipped, {180.0f, 0.0f, 0.0f}, animationData.time)
        .SetEase(animationData.ease);
    // The height is read off the body as it stands, before the flip has moved it: a body upside down
    // now (after an odd number of flips) turns upright. Its up axis tells, however the tile is turned.
    const bool isUpsideDown = flipped.Up().y < 0.0f;
    const float offset = isUpsideDown ? yPositions[0] : yPositions[1];
    glm::vec3 position = flipped.Position();
    position.y = initialPosition.y + offset;
    flipped.SetPosition(position);
}
