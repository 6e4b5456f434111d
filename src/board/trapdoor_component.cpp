#include "board/trapdoor_component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

void TrapdoorComponent::Awake() {
    TileComponent::Awake();
    if (body) initialBodyRotation = body->GetTransform().EulerAngles();
}

void TrapdoorComponent::OnEnable() {
    TileComponent::OnEnable();
    // An opening cut short when the stage was hidden is over: the door may open again in this play.
    isHiding = false;
    if (!body) return;
    GetScene().Service<engine::Tweens>().Kill(&body->GetTransform());
    body->GetTransform().SetEulerAngles(initialBodyRotation);
}

void TrapdoorComponent::Update() {
    TileComponent::Update();
    if (isZeroTile && !isHiding) (void)StartRoutine(OpeningRoutine());
}

engine::Routine TrapdoorComponent::OpeningRoutine() {
    isHiding = true;
    while (isZeroTile) co_await engine::WaitFrame{};
    if (body) {
        const glm::vec3 open = initialBodyRotation + glm::vec3(animationData.value, 0.0f, 0.0f);
        GetScene()
            .Service<engine::Tweens>()
            .Rotate(body->GetTransform(), open, animationData.time)
            .SetEase(animationData.ease);
    }
    isHiding = false;
}
