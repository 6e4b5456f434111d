#include "board/delayed_hazard_controller.h"

#include "engine/effects/particle_emitter.h"
#include "engine/scene/game_object.h"

void DelayedHazardController::Show() {
    const float now = Time().time;
    if (!shown_ || now > OffAt()) firstShownAt_ = now;
    shown_ = true;
    lastShownAt_ = now;
    (void)StartRoutine(DelayRoutine());
}

std::optional<DelayedHazardController::Lit> DelayedHazardController::Running() const {
    const float now = Time().time;
    if (!shown_ || now >= OffAt()) return std::nullopt;
    return Lit{firstShownAt_ + delayTime - now, OffAt() - now};
}

void DelayedHazardController::OnEnable() {
    shown_ = false;
    SetHazardActive(false);
    if (warning) warning->Stop();
}

engine::Routine DelayedHazardController::DelayRoutine() {
    // Sparks rise from the vents while the trap is about to turn, so the player sees it coming.
    if (warning && !warning->IsPlaying() && !(hazard && hazard->ActiveSelf())) warning->Play();
    co_await engine::WaitSeconds{delayTime};
    if (warning) warning->Stop();
    SetHazardActive(true);
    co_await engine::WaitSeconds{activeTime};
    SetHazardActive(false);
}

void DelayedHazardController::SetHazardActive(bool isActive) {
    if (hazard) hazard->SetActive(isActive);
    if (!ps) return;
    // The routines overlap while the zero stays: an emitter already going is left to go on.
    if (isActive && !ps->IsPlaying())
        ps->Play();
    else if (!isActive)
        ps->Stop();
}
