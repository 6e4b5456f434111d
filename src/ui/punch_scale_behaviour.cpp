#include "ui/punch_scale_behaviour.h"

#include "engine/app/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

void PunchScaleBehaviour::OnEnable() {
    if (initialScale == glm::vec3(0.0f)) initialScale = GetTransform().localScale;
    punchScaleRoutine = StartRoutine(PunchScale());
}

void PunchScaleBehaviour::OnDisable() {
    tweener.Pause();
    StopRoutine(punchScaleRoutine);
}

engine::Routine PunchScaleBehaviour::PunchScale() {
    while (IsEnabled()) {
        co_await engine::WaitSeconds{engine::Random::Range(delayRange[0], delayRange[1])};
        const bool atRest = GetTransform().localScale == initialScale;
        const glm::vec3 target = atRest ? initialScale + glm::vec3(animationData.value) : initialScale;
        // A step held when the object was hidden is dropped: the next one starts from where it stopped.
        tweener.Kill();
        tweener = GetScene()
                      .Service<engine::Tweens>()
                      .Scale(GetTransform(), target, animationData.time)
                      .SetEase(animationData.ease);
    }
}
