#include "screens/screen_motion.h"

#include "engine/scene/game_object.h"
#include "ui/on_enable_scale_behaviour.h"
#include "ui/panel_translation_behaviour.h"
#include "ui/punch_scale_behaviour.h"

namespace motion {

void PopIn(engine::GameObject& element) {
    // A third of a second, overshooting a little: lively without making the player wait.
    element.AddComponent<OnEnableScaleBehaviour>().animationData = {0.0f, 0.32f, Ease::OutBack, 0.0f, 0.0f};
}

void DropIn(engine::GameObject& element) {
    auto& slide = element.AddComponent<PanelTranslationBehaviour>();
    slide.animationData = {360.0f, 0.4f, Ease::OutCubic, 0.0f, 0.0f};
    slide.direction = Direction::Up;
    // Hidden, it goes back up where it came from.
    slide.isMirrored = true;
}

void Pulse(engine::GameObject& element) {
    auto& pulse = element.AddComponent<PunchScaleBehaviour>();
    pulse.animationData = {0.12f, 0.6f, Ease::InOutSine, 0.0f, 0.0f};
    pulse.delayRange = {0.2f, 0.8f};
}

}  // namespace motion
