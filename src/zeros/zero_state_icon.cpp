#include "zeros/zero_state_icon.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

void ZeroStateIcon::Init() { initialScale = GetTransform().localScale; }

void ZeroStateIcon::InitOnce() {
    if (initialScale == glm::vec3(0.0f)) Init();
}

void ZeroStateIcon::Show() {
    if (!IsActive()) BaseBehaviour::Show();
}

void ZeroStateIcon::Hide(std::function<void()> onHide) {
    InitOnce();
    tweener.Kill();
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), glm::vec3(0.0f), animationData.time)
                  .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod)
                  .OnComplete([this, onHide = std::move(onHide)] {
                      BaseBehaviour::Hide();
                      if (onHide) onHide();
                  });
}

void ZeroStateIcon::OnEnable() {
    InitOnce();
    tweener.Kill();
    GetTransform().localScale = glm::vec3(0.0f);
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), initialScale, animationData.time)
                  .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod);
}
