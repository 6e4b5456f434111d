#include "board/rotating_auto_tile_component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "rules/board_geometry.h"
#include "rules/rotating_arrow_rules.h"

namespace {
glm::vec3 YawOf(::Direction direction) { return {0.0f, static_cast<float>(ToYAngles(direction)), 0.0f}; }
}  // namespace

::Direction RotatingAutoTileComponent::Direction() const {
    return directions.empty() ? ::Direction::None
                              : directions[static_cast<std::size_t>(currentDirectionIndex)];
}

void RotatingAutoTileComponent::Awake() {
    TileComponent::Awake();
    currentDirectionIndex = 0;
}

void RotatingAutoTileComponent::OnEnable() {
    TileComponent::OnEnable();
    currentDirectionIndex = 0;
    sign = 1;
    GetScene().Service<engine::Tweens>().Kill(&GetTransform());
    if (!directions.empty()) GetTransform().SetEulerAngles(YawOf(directions[0]));
    turnRoutine = StartRoutine(TurnRoutine());
}

void RotatingAutoTileComponent::OnDisable() {
    TileComponent::OnDisable();
    StopRoutine(turnRoutine);
}

engine::Routine RotatingAutoTileComponent::TurnRoutine() {
    while (GetGameObject().ActiveInHierarchy() && time > 0.0f && directions.size() >= 2) {
        co_await engine::WaitSeconds{time};
        const ArrowTurn next = NextArrowTurn({currentDirectionIndex, sign}, directions.size());
        currentDirectionIndex = next.index;
        sign = next.sign;
        GetScene()
            .Service<engine::Tweens>()
            .Rotate(GetTransform(), YawOf(directions[static_cast<std::size_t>(currentDirectionIndex)]),
                    animationData.time)
            .SetEase(animationData.ease);
    }
}
