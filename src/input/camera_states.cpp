#include "input/camera_states.h"

#include <glm/geometric.hpp>

#include "board/tile_component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/smooth_damp.h"
#include "input/camera_controller.h"

namespace CameraStates {

void CameraStateBase::Enter() {
    BaseBehaviourStateController::Enter();
    if (cameraController == nullptr) Init();
}

void CameraStateBase::Init() { cameraController = GetGameObject().GetComponent<CameraController>(); }

ZeroController* CameraStateBase::zeroController() const { return cameraController->zeroController.Get(); }
glm::vec3 CameraStateBase::targetPosition() const { return cameraController->targetPosition; }
glm::vec3 CameraStateBase::zeroPosition() const { return cameraController->ZeroPosition(); }

void FollowState::StateLateUpdate() {
    if (cameraController == nullptr) return;
    const ZeroController* zero = zeroController();
    if (zero == nullptr) return;
    // A zero that has no target tile yet is framed by its own place alone.
    const TileComponent* targetTile = zero->TargetTile();
    const bool targetTileInView =
        targetTile == nullptr || cameraController->IsVisible(targetTile->Position(), targetTileOffset);
    if (targetTileInView && cameraController->IsVisible(zero->Position(), zeroOffset)) return;

    engine::Transform& transform = GetTransform();
    const glm::vec3 goal = zeroPosition();
    const float distance = glm::distance(transform.Position(), goal);
    // At its goal the camera has nowhere to go, even if the bounds keep the zero off the centre.
    if (distance <= 0.0f) return;
    transform.SetPosition(
        engine::SmoothDamp(transform.Position(), goal, velocity, smoothTime / distance, Time().deltaTime));
}

void TouchState::StateFixedUpdate() {
    if (cameraController == nullptr) return;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(
        engine::SmoothDamp(transform.Position(), targetPosition(), velocity, smoothTime, Time().deltaTime));
}

}  // namespace CameraStates
