#include "ui/panel_scale_behaviour.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

void PanelScaleBehaviour::Init() {
    PanelBehaviour::Init();
    initialScale = GetTransform().localScale;
}

void PanelScaleBehaviour::OnEnable() { ScaleIn(); }
void PanelScaleBehaviour::OnDisable() { ScaleIn(); }

void PanelScaleBehaviour::ScaleIn() {
    if (!IsInitialised()) Init();
    tweener.Kill();
    GetTransform().localScale = onHideScale;
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Scale(GetTransform(), initialScale, animationData.time)
                  .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod);
}

void PanelScaleBehaviour::Hide() { Hide(nullptr); }

void PanelScaleBehaviour::Hide(std::function<void()> onHide) {
    if (!IsInitialised()) Init();
    // The shrink is not stored: a later grow must not cut it short, or `onHide` would never be called.
    // The grow, made later, wins the scale while both run.
    tweener.Kill();
    GetScene()
        .Service<engine::Tweens>()
        .Scale(GetTransform(), onHideScale, animationData.time)
        .SetEase(animationData.ease, animationData.easeValue, animationData.easePeriod)
        .OnComplete([onHide = std::move(onHide)] {
            if (onHide) onHide();
        });
}
