#pragma once

#include "board/hazard_controller.h"
#include "engine/routines/routine.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

// A hazard that comes on a while after the zero stepped on its tile and goes off again after a while.
// Every request starts its own delay, so while the zero stays the part keeps coming on, until `delayTime`
// after the zero's last frame on the tile.
class DelayedHazardController : public HazardController {
public:
    // The dangerous part, switched on and off; its trigger is what the zero touches.
    engine::GameObject* hazard = nullptr;
    // Plays while the part is on.
    engine::ParticleEmitter* ps = nullptr;
    // Plays while a delay runs, before the part comes on: the trap's warning.
    engine::ParticleEmitter* warning = nullptr;
    float delayTime = 1.0f;
    float activeTime = 1.0f;

    // Starts one delay; the controller's own object stays as it is.
    void Show() override;
    // Its part is switched off whenever it is enabled.
    void ResetForPlay() override {}

protected:
    void OnEnable() override;

private:
    engine::Routine DelayRoutine();
    void SetHazardActive(bool isActive);
};
