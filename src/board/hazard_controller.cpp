#include "board/hazard_controller.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

void HazardController::Show() { BaseBehaviour::Show(); }

void HazardController::ResetForPlay() { Hide(); }

void HazardController::OnHazardTriggerEnter(const engine::Collider& other) {
    if (other.GetGameObject().Layer() != static_cast<int>(LayerID::Zero)) return;
    OnZeroTriggerEnterEvent.Raise(type);
}

void HazardController::OnTriggerEnter(engine::Collider& other) { OnHazardTriggerEnter(other); }

void HazardPartTrigger::OnTriggerEnter(engine::Collider& other) {
    if (hazardController) hazardController->OnHazardTriggerEnter(other);
}
