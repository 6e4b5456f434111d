#include "ui/button_animation_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

void ButtonAnimationController::Init(std::function<void()> onClick) {
    this->onClick = std::move(onClick);
    button = GetGameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("The animated button \"" + GetGameObject().Name() + "\" has no button to press.");
        return;
    }
    clickListeners.emplace_back(button->OnClick().Connect([this] { Punch(); }));
}

void ButtonAnimationController::Punch() {
    engine::Tweens& tweens = GetScene().Service<engine::Tweens>();
    // A punch springs about the size it starts from: begun in the middle of another one, it would come to
    // rest at the wrong size. So a new press starts its punch afresh from the resting size.
    if (punch.IsValid()) {
        punch.Kill();
        GetTransform().localScale = restScale;
    } else {
        restScale = GetTransform().localScale;
    }
    punch = tweens.PunchScale(GetTransform(), glm::vec3(animationData.value), animationData.time, 10, 1.0f)
                .SetEase(animationData.ease);
    // Each press keeps its own moment to act, when its punch would end, even after a later press cut that
    // punch short. Made after the punch, it ends in the same tween update, just after it. A button hidden
    // by then (its panel closed by the first press) no longer acts, as it could no longer be pressed.
    tweens
        .To(
            this, [] { return 0.0f; }, [](const float&) {}, 1.0f, animationData.time)
        .OnComplete([this] {
            if (onClick && IsActive()) onClick();
        });
}
