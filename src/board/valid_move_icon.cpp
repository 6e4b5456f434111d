#include "board/valid_move_icon.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

void ValidMoveIcon::Show() {
    if (!IsActive()) BaseBehaviour::Show();
}

void ValidMoveIcon::Hide() {
    CaptureInitialScale();
    tweener.Kill();
    if (!IsActive()) {
        BaseBehaviour::Hide();
        return;
    }
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), glm::vec3(0.0f), hideAnimationData.time)
                  .SetEase(hideAnimationData.ease, hideAnimationData.easeValue, hideAnimationData.easePeriod)
                  .OnComplete([this] { BaseBehaviour::Hide(); });
}

void ValidMoveIcon::OnEnable() {
    CaptureInitialScale();
    tweener.Kill();
    GetTransform().localScale = glm::vec3(0.0f);
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), initialScale, showAnimationData.time)
                  .SetEase(showAnimationData.ease, showAnimationData.easeValue, showAnimationData.easePeriod)
                  .OnComplete([this] { Pulse(); });
}

void ValidMoveIcon::OnDisable() {
    tweener.Kill();
    GetTransform().localScale = initialScale;
}

void ValidMoveIcon::CaptureInitialScale() {
    if (initialScale == glm::vec3(0.0f)) initialScale = GetTransform().localScale;
}

void ValidMoveIcon::Pulse() {
    tweener =
        GetScene()
            .Service<engine::Tweens>()
            .Scale(GetTransform(), initialScale * (1.0f + pulseAnimationData.value), pulseAnimationData.time)
            .SetEase(pulseAnimationData.ease)
            .SetLoops(-1, engine::LoopType::Yoyo);
}
