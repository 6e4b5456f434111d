#include "board/portable_tile_component.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {
// The platform crosses to its column at its own height, then settles to its height.
constexpr float kAcrossTime = 0.2f;
constexpr float kSettleTime = 0.5f;
}  // namespace

void PortableTileComponent::Move(std::function<void()> onComplete) {
    // In place, it is not on its way again: the play asks every frame the zero looks at its caller.
    if (hasMoved) return;
    isMoving = true;
    const bool hasCallback = static_cast<bool>(onComplete);
    if (!hasCallback) hasMoved = true;
    const glm::vec3 target = TargetPosition();
    const glm::vec3 across{target.x, Position().y, target.z};
    engine::Tweens& tweens = GetScene().Service<engine::Tweens>();
    sequence = tweens.CreateSequence();
    sequence.Append(tweens.Move(GetTransform(), across, kAcrossTime))
        .Append(tweens.Move(GetTransform(), target, kSettleTime))
        .OnComplete([this, hasCallback, onComplete = std::move(onComplete)] {
            if (hasCallback) hasMoved = true;
            isMoving = false;
            if (onComplete) onComplete();
        });
}

void PortableTileComponent::Awake() {
    TileComponent::Awake();
    behaviourType = TileBehaviourType::Portable;
    initialPosition = Position();
}

void PortableTileComponent::OnEnable() {
    TileComponent::OnEnable();
    sequence.Kill();
    GetTransform().SetPosition(initialPosition);
    hasMoved = false;
    isMoving = false;
}

void PortableTileComponent::OnDisable() {
    TileComponent::OnDisable();
    sequence.Kill();
}
