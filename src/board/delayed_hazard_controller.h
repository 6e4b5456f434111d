#pragma once

#include <optional>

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

    // The delays running now, in seconds from the start of this frame: when the part comes on (less than 0
    // once it is on) and when the last delay ends and it goes off. None while no delay runs.
    struct Lit {
        float onIn = 0.0f;
        float offIn = 0.0f;
    };
    std::optional<Lit> Running() const;
    // Its part is switched off whenever it is enabled.
    void ResetForPlay() override {}

protected:
    void OnEnable() override;

private:
    engine::Routine DelayRoutine();
    float OffAt() const { return lastShownAt_ + delayTime + activeTime; }

    // The scene's time of the first request since the part was last off and no delay ran, and of the last.
    bool shown_ = false;
    float firstShownAt_ = 0.0f;
    float lastShownAt_ = 0.0f;
    void SetHazardActive(bool isActive);
};
