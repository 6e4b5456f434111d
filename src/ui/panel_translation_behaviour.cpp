#include "ui/panel_translation_behaviour.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

float& PanelTranslationBehaviour::Coordinate(glm::vec2& position) const {
    return direction == Direction::Up || direction == Direction::Down ? position.y : position.x;
}

float PanelTranslationBehaviour::Sign() const {
    return direction == Direction::Up || direction == Direction::Right ? 1.0f : -1.0f;
}

engine::TweenHandle PanelTranslationBehaviour::TweenCoordinate(float target) {
    engine::RectTransform* rect = rectTransform;
    return GetScene()
        .Service<engine::Tweens>()
        .To(
            rect, [this, rect] { return Coordinate(rect->anchoredPosition); },
            [this, rect](const float& value) { Coordinate(rect->anchoredPosition) = value; }, target,
            animationData.time)
        .SetEase(animationData.ease);
}

void PanelTranslationBehaviour::OnEnable() {
    if (!IsInitialised()) Init();
    if (direction == Direction::None || !rectTransform) return;
    // Shown again while it was still sliding out: the slide out must not switch it off now.
    outTweener.Kill();
    inTweener.Kill();
    glm::vec2 start = initialPosition;
    Coordinate(start) += Sign() * animationData.value;
    rectTransform->anchoredPosition = start;
    inTweener = TweenCoordinate(Coordinate(initialPosition));
}

void PanelTranslationBehaviour::OnDisable() {
    if (!IsInitialised()) Init();
}

void PanelTranslationBehaviour::Hide() { Hide(nullptr); }

void PanelTranslationBehaviour::Hide(std::function<void()> onHide) {
    if (!IsInitialised()) Init();
    if (direction == Direction::None) return;
    if (!rectTransform) {
        engine::Log::Error("The panel \"" + GetGameObject().Name() +
                           "\" slides, but its object has no screen rectangle.");
        PanelBehaviour::Hide(std::move(onHide));
        return;
    }
    // A slide out already under way is left to finish, so that its caller still hears of it.
    inTweener.Kill();
    rectTransform->anchoredPosition = initialPosition;
    const float away = isMirrored ? 1.0f : -1.0f;
    outTweener = TweenCoordinate(Coordinate(initialPosition) + away * Sign() * animationData.value)
                     .OnComplete([this, onHide = std::move(onHide)] {
                         if (onHide) onHide();
                         SetActive(false);
                     });
}
