#include "ui/on_enable_scale_behaviour.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

void OnEnableScaleBehaviour::Init() { initialScale = GetTransform().localScale; }

void OnEnableScaleBehaviour::Show() {
    if (!IsActive()) BaseBehaviour::Show();
}

void OnEnableScaleBehaviour::OnEnable() {
    if (initialScale == glm::vec3(0.0f)) Init();
    tweener.Kill();
    GetTransform().localScale = glm::vec3(0.0f);
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), initialScale, animationData.time)
                  .SetEase(animationData.ease);
}

void OnEnableScaleBehaviour::Hide() { Hide(nullptr); }

void OnEnableScaleBehaviour::Hide(std::function<void()> onHide) {
    if (initialScale == glm::vec3(0.0f)) Init();
    tweener.Kill();
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), glm::vec3(0.0f), animationData.time)
                  .SetEase(animationData.ease)
                  .OnComplete([this, onHide = std::move(onHide)] {
                      SetActive(false);
                      if (onHide) onHide();
                  });
}
