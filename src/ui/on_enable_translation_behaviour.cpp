#include "ui/on_enable_translation_behaviour.h"

#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace {
// Positions closer than this stand at the same point.
constexpr float kSamePointDistance = 1e-5f;
}  // namespace

void OnEnableTranslationBehaviour::Awake() { initialPosition = GetTransform().Position(); }

void OnEnableTranslationBehaviour::OnEnable() {
    GetTransform().SetPosition(initialPosition);
    if (!doesLoop && constantTranslationTweener.IsValid()) {
        constantTranslationTweener.Restart();
        return;
    }
    constantTranslationTweener.Kill();
    constantTranslationTweener = BuildMove();
    if (!doesLoop) constantTranslationTweener.SetAutoKill(false);
}

engine::TweenHandle OnEnableTranslationBehaviour::BuildMove() {
    const glm::vec3 far = initialPosition + move;
    const bool standsFar = glm::distance(GetTransform().Position(), far) < kSamePointDistance;
    engine::TweenHandle tween =
        GetScene()
            .Service<engine::Tweens>()
            .Move(GetTransform(), standsFar ? initialPosition : far, 2.0f * animationData.time)
            .SetEase(animationData.ease, animationData.value);
    if (doesLoop) {
        tween.OnComplete([this] {
            // A hidden object stops swinging; it starts afresh when shown.
            if (IsEnabled()) constantTranslationTweener = BuildMove();
        });
    }
    return tween;
}
