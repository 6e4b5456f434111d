#include "ui/on_enable_directional_rotation_behaviour.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "rules/board_geometry.h"

void OnEnableDirectionalRotationBehaviour::OnEnable() {
    currentDirectionIndex = 0;
    sign = 1;
    rotateRoutine = StartRoutine(Rotate());
}

void OnEnableDirectionalRotationBehaviour::OnDisable() { StopRoutine(rotateRoutine); }

engine::Routine OnEnableDirectionalRotationBehaviour::Rotate() {
    while (IsEnabled() && time > 0.0f && !directions.empty()) {
        co_await engine::WaitSeconds{time};
        const Direction heading = directions[static_cast<std::size_t>(currentDirectionIndex)];
        GetScene()
            .Service<engine::Tweens>()
            .Rotate(GetTransform(), {0.0f, static_cast<float>(ToYAngles(heading)), 0.0f}, animationData.time)
            .SetEase(animationData.ease);
        StepIndex();
    }
}

void OnEnableDirectionalRotationBehaviour::StepIndex() {
    const int last = static_cast<int>(directions.size()) - 1;
    // A single heading is simply held.
    if (last <= 0) {
        currentDirectionIndex = 0;
        return;
    }
    currentDirectionIndex += sign;
    if (currentDirectionIndex >= last || currentDirectionIndex <= 0) sign = -sign;
}
