#include "ui/loader_controller.h"

#include "audio/audio_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

void LoaderController::OnEnable() { (void)StartRoutine(Knock()); }

engine::Routine LoaderController::Knock() {
    index = 0;
    for (engine::GameObject* icon : icons)
        if (icon) icon->GetTransform().localScale = glm::vec3(1.0f);
    while (IsEnabled() && !icons.empty()) {
        if (engine::GameObject* icon = icons[static_cast<std::size_t>(index)]) {
            engine::Tweens& tweens = GetScene().Service<engine::Tweens>();
            // A knock that outlasts its turn would leave the icon off its size: each one starts at rest.
            tweens.Kill(&icon->GetTransform());
            icon->GetTransform().localScale = glm::vec3(1.0f);
            tweens
                .PunchScale(icon->GetTransform(), glm::vec3(animationData.value), animationData.time, 10,
                            1.0f)
                .SetEase(animationData.ease, animationData.value, animationData.easePeriod);
        }
        if (AudioSystem* audio = AudioSystem::Instance()) audio->Play("WoodKnock", AudioLayerID::SFX);
        co_await engine::WaitSeconds{animationData.time};
        index = (index + 1) % static_cast<int>(icons.size());
    }
}
