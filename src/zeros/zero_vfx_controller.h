#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/effects/particle_emitter.h"
#include "engine/tween/tween_handle.h"
#include "flow/base_behaviour_state_machine.h"
#include "input/touch_panel_controller.h"
#include "play/play.h"
#include "play/zero.h"
#include "ui/on_enable_scale_behaviour.h"
#include "zeros/zero_face_controller.h"

class ZeroController;

// Which picture the zero's body wears; indexes ZeroVFXController::textures.
enum class ZeroTextureID {
    Regular = 0,
    Red = 1,
    Cool = 2,
};

// Shows what happens to a zero without taking part in the rules: it drops the zero in, shrinks it as it
// melts, tints it on heaters and safe tiles, blinks it red when time runs short, breaks it and sinks it.
// It also switches the zero's own touch panel and the selection icons. The zero controller sends it to
// spawn, overheat and end point; idle, blinking, heater and safe zone follow one another by themselves.
class ZeroVFXController : public BaseBehaviourStateMachine {
public:
    using BaseBehaviourStateMachine::Init;

    // Set in the scene. Icon 0 marks a zero that can be tapped, icon 1 the selected zero.
    std::vector<OnEnableScaleBehaviour*> stateIcons;
    engine::ParticleEmitter* dropPS = nullptr;
    engine::ParticleEmitter* onCollisionPS = nullptr;
    engine::ParticleEmitter* onOverheatPS = nullptr;
    ZeroFaceController* zeroFaceController = nullptr;
    // The shade on the board under the body while it drops in or sinks; none leaves the sun's shadow on.
    engine::GameObject* groundShadow = nullptr;
    // value: the scale the body breaks to. Spawn and end point use time, ease and easeValue.
    AnimationData disableAnimationData;
    AnimationData spawnAnimationData;
    AnimationData endPointAnimationData;
    std::array<std::string, 3> textures;

    // Taken from the zero controller at Init.
    const ZeroController* zeroController = nullptr;
    Zero* zero = nullptr;
    engine::MeshRenderer* body = nullptr;
    Play* play = nullptr;
    TouchPanelController* touchPanelController = nullptr;
    // The body's full size, as laid out.
    glm::vec3 initialScale{1.0f};

    // Once per zero, when its controller is set up.
    void Init(ZeroController& zeroController);

    // A fall under way is not started again.
    void ToSpawnState(std::function<void()> onComplete);
    // Always starts the sinking, even again.
    void ToEndPointState(std::function<void()> onComplete);
    // For a zero that melted and for one that met a hazard.
    void ToOverheatState();
    void ToIdleState();
    void ToBlinkingState();
    void ToHeaterState();
    void ToSafeZoneState();

    void ShowTexture(ZeroTextureID textureID);
    // Off the board's surface the body's shadow from the sun would land far from it, off the board or on
    // the ground below it: the shade lies right under the body instead.
    void SetShadowOnGround(bool onGround);
    // A stroke came before any zero was chosen: a zero that can be chosen makes its tap ring pulse, so the
    // player sees that a zero is to be tapped first. One pulse at a time; a zero not to be chosen stays
    // still.
    void Beckon();
    bool IsBeckoning() const { return beckoning.IsPlaying(); }

protected:
    // The body's tweens end with the zero: a zero hidden in the middle of its fall starts afresh at its next
    // spawn instead of waiting for a fall that no longer runs.
    void OnDisable() override;

private:
    engine::TweenHandle beckoning;
};
